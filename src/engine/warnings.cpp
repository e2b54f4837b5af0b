#include "engine/warnings.h"

#include "core/checked_math.h"

namespace lokr {

namespace {

constexpr WarningInfo kWarningTable[] = {
    {Warning::kLowGainMargin, "gain margin LO below 20 dB (more than 20 dB desired)",
     Correction::kKoTimesTen, "KO multiplied by 10", true},
    {Warning::kPhaseMarginUnusable, "phase margin outside the usable range (0.03 to 89.97 degrees)",
     Correction::kNone, "", true},
    {Warning::kLowLoopGain, "insufficient loop gain for the desired loop BW",
     Correction::kKaOverBwr, "KA divided by BWR", true},
    {Warning::kHighLoopGain, "excessive loop gain for the desired loop BW", Correction::kKaOverBwr,
     "KA divided by BWR", true},
    // Only Enter closes this box: the plot leaves for the change-values screen.
    {Warning::kT2AboveT1,
     "T2 > T1: improper loop BW for the parameters chosen (check N, KA, FR, BV)", Correction::kNone,
     "", false},
    {Warning::kBandwidthDiffers, "calculated loop BW differs from the design loop BW",
     Correction::kKaOverBwr, "KA divided by BWR", true},
};

constexpr WarningInfo kUnknownWarning{Warning{0}, "warning", Correction::kNone, "", true};

}  // namespace

const WarningInfo& InfoOf(Warning w) {
  for (const WarningInfo& info : kWarningTable)
    if (info.warning == w) return info;
  return kUnknownWarning;
}

bool F10Corrects(const DesignState& ds, Warning w) {
  switch (InfoOf(w).correction) {
    case Correction::kKoTimesTen:
      return true;
    case Correction::kKaOverBwr:
      return ds.BWR != 0;
    case Correction::kNone:
      break;
  }
  return false;
}

void ApplyCorrection(DesignState& ds, Warning w) {
  switch (InfoOf(w).correction) {
    case Correction::kKoTimesTen:
      ds.KO = Store(Real{ds.KO} * 10);
      break;
    case Correction::kKaOverBwr:
      ds.KA = Store(Div(ds.KA, ds.BWR));
      break;
    case Correction::kNone:
      break;
  }
}

}  // namespace lokr
