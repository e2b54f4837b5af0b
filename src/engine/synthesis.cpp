#include "engine/synthesis.h"

#include <cmath>

#include "core/checked_math.h"

namespace lokr {

void SynthesizeLoop(DesignState& ds) {
  const Real wc = ds.WC;
  ds.PMR = Store(Div(ds.PM, ds.DegPerRad));
  // The VCO pole and the divider term share one arctangent.
  ds.PHL = Store(Atn(Div(ds.BW, ds.BV) + ds.BW * Div(Real{ds.N} - 1, Real{ds.FR} * ds.N)));
  float pht = Store(Real{ds.PMR} + ds.PHL);
  // A filter cannot lead by 90 degrees or more; the request is cut back silently.
  if (Real{pht} * ds.DegPerRad > Lit(kHighestPhaseMarginDeg)) {
    pht = Store(Div(Lit(kHighestPhaseMarginDeg), ds.DegPerRad));
    ds.PMR = pht;
  }
  const float sec = Store(std::fabs(Div(1, Cos(pht))));
  const float tn = Store(std::fabs(Tan(pht)));
  // The filter's lead peaks at WC, where it equals PHT.
  ds.T3 = Store(Div(Real{sec} - tn, wc));
  ds.T2 = Store(Div(1, wc * wc * ds.T3));
  ds.K = Store(Div(Real{ds.KA} * ds.KV * ds.KD, ds.N));
  // Open-loop magnitude 1 at WC; the zero of this topology is at T2 + T3.
  const float x = Store((Real{ds.T2} + ds.T3) * wc);
  const float y = Store(wc * ds.T3);
  const float xq = Store(Real{x} * x + 1);
  const float yq = Store(Real{y} * y + 1);
  const float q = Store(Sqrt(Div(xq, yq)));
  const Real bw_bv = Div(ds.BW, ds.BV);
  const float v = Store(Sqrt(Div(1, bw_bv * bw_bv + 1)));
  ds.T1 = Store(Div(1 - Real{ds.PHL}, wc * wc) * ds.K * q * v);
  const float pl = Store(Atn(wc * ds.T2) - Atn(wc * ds.T3));
  ds.PMBW = Store((Real{pl} - ds.PHL) * ds.DegPerRad);
}

void ComponentsFromTimeConstants(DesignState& ds) {
  ds.C2 = Store(Div(ds.T3, ds.R2));
  ds.C1 = Store(Div(ds.T2, ds.R2));
  ds.R1 = Store(Div(ds.T1, ds.C1));
}

void TimeConstantsFromComponents(DesignState& ds) {
  ds.T1 = Store(Real{ds.R1} * ds.C1);
  ds.T2 = Store(Real{ds.R2} * ds.C1);
  ds.T3 = Store(Real{ds.R2} * ds.C2);
  ds.BW = Store(Div(Div(1, Sqrt(Real{ds.T2} * ds.T3)), ds.PI * 2));
  ds.BWT = ds.BW;
}

void ResynthesizeAfterChange(DesignState& ds, bool loop_value_changed) {
  ds.WarningsAcknowledged = false;
  if (!loop_value_changed) return;
  ds.BW = ds.FO;
  ds.WC = Store(Real{ds.BW} * ds.PI * 2);
  ds.PM = ds.PMFO;
  SynthesizeLoop(ds);
  ComponentsFromTimeConstants(ds);
  TimeConstantsFromComponents(ds);
  ds.FO = ds.BW;
  ds.PMFO = ds.PMBW;
}

}  // namespace lokr
