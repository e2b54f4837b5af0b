#include "engine/frequency_response.h"

#include "core/checked_math.h"
#include "engine/fast_response.h"
#include "engine/model_internal.h"
#include "engine/performance.h"

namespace lokr {
namespace {

using model::Sq;

// Magnitudes of the filter's zero term and of D(jw).
struct FilterMagnitudes {
  float NM, DM;
};

FilterMagnitudes ComputeFilterMagnitudes(const LoopCoefficients& c, float w) {
  const Real w2 = Real{w} * w;
  const float nm = Store(Sqrt(Sq(Real{w} * c.TZ) + 1));
  // Real and imaginary parts are scaled down by 1E17 before squaring and back up by
  // 1E34 under the root, so the stored squares stay within float range.
  float re = Store(w2 * (w2 * c.A4 - c.A2) + 1);
  re = Store(Div(re, Lit(1.0E17f)));
  const float re2 = Store(Real{re} * re);
  float im = Store((w2 * c.A3 - c.A1) * w);
  im = Store(Div(im, Lit(1.0E17f)));
  const float im2 = Store(Real{im} * im);
  const float dm = Store(Sqrt(Real{re2} * Lit(1.0E34f) + Real{im2} * Lit(1.0E34f)));
  return {nm, dm};
}

// The open-loop magnitude with the divider exponent XD given; sets ds.GOL.
float LoopGain(DesignState& ds, float w, FilterMagnitudes m, Real xd_value) {
  const float xd = Store(xd_value);
  const float ed = Store(Exp(-Real{xd}));
  const float gu = Store(Div(ds.KO, Real{w} * m.DM) * ds.K * m.NM);
  const Real gol = Real{gu} * ed;
  // The floor keeps the logarithm of the dB scale defined (1.0E-18 shows as -360 dB).
  ds.GOL = gol > Lit(1.0E-17f) ? Store(gol) : 1.0E-18f;
  return ds.GOL;
}

// XD for a frequency f in Hz: f*(N-1)/(FR*N).
Real DividerExponent(const DesignState& ds, float f) {
  return Div(Real{f} * (Real{ds.N} - 1), Real{ds.FR} * ds.N);
}

PhasePoint PhaseWith(DesignState& ds, float f, float w, Real xd) {
  ds.PHL = Store(Atn(Div(f, ds.BV) + xd));
  const float lead = Store(Atn(Real{w} * ds.T2) - Atn(Real{w} * ds.T3));
  const float phm = Store((Real{lead} - ds.PHL) * ds.DegPerRad);
  return {ds.PHL, lead, phm};
}

// The point in long double throughout: the reference the fast path must match.
PointResponse EvaluateReference(DesignState& ds, const LoopCoefficients& c, float f, float w,
                                int closed_loop_times_n) {
  const FilterMagnitudes m = ComputeFilterMagnitudes(c, w);
  // Formed after the magnitudes, so a failure of theirs still comes first.
  const Real xd = DividerExponent(ds, f);
  const PhasePoint phase = PhaseWith(ds, f, w, xd);
  const float flt = Store(Div(Real{ds.KO} * ds.KA * m.NM, m.DM));
  const float gol = LoopGain(ds, w, m, xd);
  const float err = model::ErrorResponse(ds, gol, phase.PLEAD);
  const float scale = closed_loop_times_n == 1 ? ds.N : 1.0f;
  const float cl = Store(Real{scale} * gol * err);
  return {gol, err, cl, flt, phase.PHM};
}

// The fast path where it can vouch for every float, the long double path otherwise.
PointResponse EvaluateEither(DesignState& ds, const LoopCoefficients& c, const fast::FastTerms& t,
                             float f, float w, int closed_loop_times_n) {
  fast::FastPoint p;
  if (!fast::TryEvaluateFast(ds, c, t, f, w, closed_loop_times_n, p))
    return EvaluateReference(ds, c, f, w, closed_loop_times_n);
  ds.PHL = p.PHL;
  ds.GOL = p.r.GOL;
  return p.r;
}

}  // namespace

LoopCoefficients ComputeLoopCoefficients(const DesignState& ds) {
  LoopCoefficients c;
  c.TO = Store(Div(Lit(0.5f), Real{ds.BO} * ds.PI));
  c.TV = Store(Div(Lit(0.5f), Real{ds.BV} * ds.PI));
  c.TZ = Store(Real{ds.T2} + ds.T3);
  const Real t1 = ds.T1, t2 = ds.T2, t3 = ds.T3, to = c.TO, tv = c.TV;
  const Real ko1 = Real{ds.KO} + 1;
  c.A4 = Store(to * t1 * t3 * tv);
  c.A3 = Store(((t1 + t2 + t3) * to + ko1 * t1 * t3) * tv + to * t1 * t3);
  c.A2 = Store((ko1 * t1 + to + t2 + t3) * tv + (t1 + t2 + t3) * to + ko1 * t1 * t3);
  c.A1 = Store(ko1 * t1 + to + t2 + t3 + tv);
  return c;
}

float OpenLoopMagnitude(DesignState& ds, float w, float fd) {
  const LoopCoefficients c = ComputeLoopCoefficients(ds);
  return LoopGain(ds, w, ComputeFilterMagnitudes(c, w), DividerExponent(ds, fd));
}

float model::OpenLoopMagnitudeForExponent(DesignState& ds, float w, Real xd) {
  const LoopCoefficients c = ComputeLoopCoefficients(ds);
  return LoopGain(ds, w, ComputeFilterMagnitudes(c, w), xd);
}

PhasePoint PhaseAtPoint(DesignState& ds, float f, float w) {
  return PhaseWith(ds, f, w, DividerExponent(ds, f));
}

PointResponse EvaluateAtPoint(DesignState& ds, float f, float w, int closed_loop_times_n) {
  const LoopCoefficients c = ComputeLoopCoefficients(ds);
  return EvaluateEither(ds, c, fast::PrepareFastTerms(ds), f, w, closed_loop_times_n);
}

PointResponse EvaluateAtPointReference(DesignState& ds, float f, float w, int closed_loop_times_n) {
  return EvaluateReference(ds, ComputeLoopCoefficients(ds), f, w, closed_loop_times_n);
}

float model::ErrorResponse(const DesignState& ds, float g, float lead) {
  const Real angle = Real{lead} - ds.PI;
  return Store(Div(1, Sqrt(Sq(1 + g * Cos(angle)) + Sq(g * Sin(angle)))));
}

SweepModel::SweepModel(DesignState& ds) {
  AnalyzeDesign(ds);
  coefficients_ = ComputeLoopCoefficients(ds);
  fast_ = fast::PrepareFastTerms(ds);
}

PointResponse SweepModel::Evaluate(DesignState& ds, float f, float w,
                                   int closed_loop_times_n) const {
  return EvaluateEither(ds, coefficients_, fast_, f, w, closed_loop_times_n);
}

PointResponse SweepModel::EvaluateReference(DesignState& ds, float f, float w,
                                            int closed_loop_times_n) const {
  return lokr::EvaluateReference(ds, coefficients_, f, w, closed_loop_times_n);
}

}  // namespace lokr
