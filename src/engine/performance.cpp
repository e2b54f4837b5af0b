#include "engine/performance.h"

#include <cmath>
#include <optional>

#include "core/checked_math.h"
#include "engine/bounded_double.h"
#include "engine/detector_type.h"
#include "engine/fast_analysis.h"
#include "engine/frequency_response.h"
#include "engine/model_internal.h"

namespace lokr {
namespace {

using model::Sq;

// 20*LOG10(v), formed with natural logarithms.
float Decibels(Real v) { return Store(Div(Log(v), Log(10)) * 20); }

// Damping factor from the filter's zero and second pole; T3 > T2 has no real root.
float DampingFactor(const DesignState& ds) {
  return Store(Sqrt(Sq(ds.T2) - Sq(ds.T3)) * ds.WN * Lit(0.5f));
}

}  // namespace

void AnalyzeDesign(DesignState& ds) {
  if (!fast::TryAnalyzeDesignFast(ds)) AnalyzeDesignReference(ds);
}

void AnalyzeDesignReference(DesignState& ds) {
  const Real two_pi = ds.PI * 2;
  ds.K = Store(Div(Real{ds.KA} * ds.KV * ds.KD, ds.N));
  ds.T1 = Store(Real{ds.R1} * ds.C1);
  ds.T2 = Store(Real{ds.R2} * ds.C1);
  ds.T3 = Store(Real{ds.R2} * ds.C2);
  ds.BWT = Store(Div(Div(1, Sqrt(Real{ds.T2} * ds.T3)), two_pi));
  ds.BW = ds.BWT;
  ds.F1 = Store(Div(1, Real{ds.KO} * ds.T1 * 2 * ds.PI));
  ds.F2 = Store(Div(1, Real{ds.T2} * 2 * ds.PI));
  ds.F3 = Store(Div(1, Real{ds.T3} * 2 * ds.PI));
  ds.GML = Decibels(Real{ds.KO} * ds.T1);
  ds.WN = Store(Sqrt(Div(ds.K, ds.T1)));
  ds.DF = DampingFactor(ds);
}

PerformanceOutcome ComputePerformanceFigures(DesignState& ds) {
  if (const DetectorInfo* d = FindDetector(ds.DetectorType))
    ds.KL = d->kl_is_one ? 1.0f : Store(ds.PI * d->kl_times_pi);
  const Real two_pi = ds.PI * 2;
  ds.WN = Store(Sqrt(Div(ds.K, ds.T1)));
  const float dwl = Store(Div(ds.KL, Real{ds.T1} + ds.T3) * ds.K * ds.T2);
  ds.FL = Store(Div(dwl, two_pi));
  ds.TL = Store(Div(1, ds.WN));
  ds.BWR = Store(Div(ds.FO, ds.BWT));
  if (!ds.WarningsAcknowledged && ds.T1 < ds.T2) return PerformanceOutcome::kWarning6;
  const float ksq = Store(Div(Sq(ds.K) * ds.T2, ds.T1));
  const float wn2 = Store(Sq(ds.WN));
  if (!ds.WarningsAcknowledged && Real{wn2} * 2 > ksq) return PerformanceOutcome::kWarning7;
  FinishPerformanceFigures(ds);
  return PerformanceOutcome::kCompleted;
}

void FinishPerformanceFigures(DesignState& ds) {
  if (!fast::TryFinishPerformanceFast(ds)) FinishPerformanceFiguresReference(ds);
}

void FinishPerformanceFiguresReference(DesignState& ds) {
  const Real two_pi = ds.PI * 2;
  const float ksq = Store(Div(Sq(ds.K) * ds.T2, ds.T1));
  const float wn2 = Store(Sq(ds.WN));
  // The absolute value keeps the root real also when the warning-7 condition holds.
  const float dwp = Store(Sqrt(std::fabs(Real{ksq} * 2 - Real{wn2} * 2)) * ds.KL);
  ds.FP = Store(Div(dwp, two_pi));
  ds.TP = Store(Sqrt(Sq(ds.T2) * Div(dwp, ds.K) * ds.PI));
  ds.DF = DampingFactor(ds);
  const float dwt = Store((Real{ds.DF} + 1) * ds.KL * ds.WN * Lit(1.8f));
  ds.FT = Store(Div(dwt, two_pi));
  ds.NBW = Store(Div((Div(Lit(0.25f), ds.DF) + ds.DF) * ds.WN, ds.PI));
}

void ComputeFixedFrequencyFigures(DesignState& ds) {
  // One tenth of the loop bandwidth: VCO noise attenuation.
  const float w10 = Store(Real{ds.BW} * ds.PI * Lit(0.2f));
  const float g10 = OpenLoopMagnitude(ds, w10, Store(Div(ds.BW, 10)));
  const float p10 = Store(Atn(Real{w10} * ds.T2) - Atn(Real{w10} * ds.T3));
  const float e10 = model::ErrorResponse(ds, g10, p10);
  ds.NVCO = Decibels(e10);
  // The reference frequency: its divider exponent is (N-1)/N directly.
  const float wr = Store(Real{ds.FR} * ds.PI * 2);
  const float gr = model::OpenLoopMagnitudeForExponent(ds, wr, Div(Real{ds.N} - 1, ds.N));
  ds.RSUP = Decibels(gr);
  ds.NNBF = Decibels(Sqrt(Sq(Div(Real{ds.N} * ds.FO, ds.FR)) + 1));
}

float FindPhaseCrossover(const DesignState& ds, int max_steps) {
  // Each search starts afresh, so a design's margin never depends on what was computed
  // before.
  return PhaseCrossoverWalk(ds, max_steps).Finish();
}

namespace {

// GMH from the crossover f in double, where the bounds prove each float; nothing where they
// do not.
std::optional<float> HighGainMarginFast(const DesignState& ds, float f) {
  using bounded::Bounded;
  using bounded::Exact;
  float wx, mag, gmh;
  if (!bounded::StoreIfClear(Exact(double{f} * 2) * Exact(ds.PI), wx)) return std::nullopt;
  const Exact wx2(double{wx} * wx);
  const Exact wx_t2(double{wx} * ds.T2);
  const Bounded wx2_t1 = wx2 * Exact(ds.T1);
  const Bounded wx3_t1_t3 = wx2 * Exact(wx) * Exact(ds.T1) * Exact(ds.T3);
  const Bounded numerator = Exact(ds.K) * bounded::Sqrt(wx_t2 * wx_t2 + Exact(1));
  const Bounded denominator = bounded::Sqrt(wx2_t1 * wx2_t1 + wx3_t1_t3 * wx3_t1_t3);
  if (!bounded::StoreIfClear(numerator / denominator, mag)) return std::nullopt;
  if (!bounded::StoreIfClear(bounded::Log(Exact(mag)) / bounded::kLn10 * Exact(-20), gmh))
    return std::nullopt;
  return gmh;
}

}  // namespace

void ComputeHighGainMargin(DesignState& ds) {
  const float f = FindPhaseCrossover(ds, kHighGainMarginMaxSteps);
  if (const std::optional<float> gmh = HighGainMarginFast(ds, f)) {
    ds.GMH = *gmh;
    return;
  }
  // The ideal loop's magnitude at the crossover: zero at T2, no op-amp or VCO pole.
  const float wx = Store(Real{f} * 2 * ds.PI);
  const Real wx2 = Real{wx} * wx;
  const float mag = Store(Div(Real{ds.K} * Sqrt(Sq(Real{wx} * ds.T2) + 1),
                              Sqrt(Sq(wx2 * ds.T1) + Sq(wx2 * wx * ds.T1 * ds.T3))));
  ds.GMH = Store(Div(Log(mag), Log(10)) * -20);
}

}  // namespace lokr
