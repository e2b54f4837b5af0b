#include "engine/performance.h"

#include <algorithm>
#include <cfloat>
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

namespace {

// The phase value of the crossover search at f, lead minus lost phase, as the long double
// formula gives it, rounded to float.
float CrossoverPhase(const DesignState& ds, float f, Real divider) {
  return Store(Atn(Real{f} * 2 * ds.T2 * ds.PI) - Atn(Real{f} * 2 * ds.T3 * ds.PI) -
               Atn(Div(f, ds.BV) + divider * f));
}

// Where the search goes from f: the phase within the window (done), above it (up) or
// below it (down).
enum class Crossover { kInside, kAbove, kBelow };

Crossover Classify(float pc) {
  if (pc > -Lit(0.001f) && pc < Lit(0.001f)) return Crossover::kInside;
  return pc > 0 ? Crossover::kAbove : Crossover::kBelow;
}

// The same decision from the formula in double, where a bound on its distance from the long
// double value shows that both round to a float on the same side of the window's edges;
// nothing where it does not. The three arctangents are formed as one: atan(a) - atan(b) -
// atan(c) is the argument of Z = (1 + ia)(1 - ib)(1 - ic). With a and b not negative the
// lead lies within (-pi/2, pi/2) and the sum within (-pi, pi); a rounding of the product
// moves its argument by a few units in the last place at most, since each part of it is
// no larger than the product's magnitude. A tolerance run makes thousands of searches, and
// the arctangents were most of each.
//
// Only the argument's side of the edges matters, so it is not formed: with Re Z > 0 the
// argument lies within (-pi/2, pi/2), where it exceeds an angle t exactly when Im Z
// exceeds Re Z tan t. Over the angles beyond an edge by the margin m (at least a float
// step, 2^-30) tan(edge + m) < tan(edge) + 2m, and tan(edge - m) > tan(edge) - 2m; the
// products' roundings are far below m. Z with Re Z <= 0 lies beyond the window: its
// side is left to the long double formula, as are values that are not finite.
// The search's terms that do not change with f, in double. Forming a product or a quotient
// from them adds a rounding or two to terms the bound already allows many for.
struct CrossoverTerms {
  bool usable;              // BV = 0: the long double formula raises its failure
  double lead_t2, lead_t3;  // 2 T2 PI, 2 T3 PI
  double inverse_bv, divider;
};

CrossoverTerms CrossoverTermsOf(const DesignState& ds) {
  return {ds.BV != 0, 2 * double{ds.T2} * ds.PI, 2 * double{ds.T3} * ds.PI, 1 / double{ds.BV},
          (double{ds.N} - 1) / (double{ds.FR} * ds.N)};
}

std::optional<Crossover> ClassifyFast(const CrossoverTerms& t, float f) {
  if (!t.usable) return std::nullopt;
  const double fd = f;
  const double a = fd * t.lead_t2, b = fd * t.lead_t3;
  if (!(a >= 0 && b >= 0)) return std::nullopt;
  const double ratio = fd * t.inverse_bv, divided = t.divider * fd, c = ratio + divided;
  const double lead_re = 1 + a * b, lead_im = a - b;
  const double re = lead_re + lead_im * c, im = lead_im - c * lead_re;
  // Within a few units in the last place of pi, the arguments' rounding included; the
  // sum's terms may cancel, so their size bounds its error.
  const double bound = 1e-14 + (std::fabs(ratio) + std::fabs(divided)) * 0x1p-48;
  // Beyond the edge by more than a float step there: the rounded value is beyond it too.
  constexpr double kFloatStep = 0x1p-30;
  // tan(0.001f) rounded to double, far within the margin.
  constexpr double kEdgeTangent = 0.0010000003808309655;
  const double slack = 2 * (bound + kFloatStep);
  if (!(re > 0) || !std::isfinite(re) || !std::isfinite(im) || !std::isfinite(bound))
    return std::nullopt;
  const double outer = re * (kEdgeTangent + slack), inner = re * (kEdgeTangent - slack);
  if (im > outer) return Crossover::kAbove;
  if (im < -outer) return Crossover::kBelow;
  if (im < inner && im > -inner) return Crossover::kInside;
  return std::nullopt;
}

// The next frequency of the search: f*3 up, f/2 down, stored. A float product is the exact
// product rounded once, as the long double Store rounds it, and it is the one step of the
// search that waits on the one before; a value a float cannot hold is left to Store, which
// raises its failure.
float NextFrequency(float f, Crossover where) {
  const bool up = where == Crossover::kAbove;
  const float next = f * (up ? 3.0f : 0.5f);
  if (std::isfinite(next)) return next;
  return up ? Store(Real{f} * 3) : Store(Real{f} / 2);
}

// The floats over which the search's phase values fall with f, where that can be shown;
// an empty range where it cannot. Above the lead's peak, 1/(2 PI sqrt(T2 T3)) with
// T2 > T3 > 0, the exact lead falls with f, and with BV > 0 and N >= 1 the lost phase
// atan(u), u = f (1/BV + (N-1)/(FR N)), rises. From a float f to the next, f' >= f (1 +
// 2^-24), the lost phase alone rises by at least atan(u 2^-24 / (1 + u'^2)), over 2^-45
// for u within [2^-20, 2^20]; the long double value lies within 2^-58 of the exact one,
// so it falls too, and so does the float it is stored as. In the range the floats the
// search finds above the window come before those inside, which come before those
// below: one float found on a side puts every float beyond it on that side.
struct FallingRange {
  float low = INFINITY, high = -INFINITY;
  bool Holds(float f) const { return f >= low && f <= high; }
};

FallingRange FallingRangeOf(const DesignState& ds) {
  FallingRange r;
  if (!(ds.T2 > ds.T3 && ds.T3 > 0 && ds.BV > 0 && ds.N >= 1 && ds.FR > 0 && ds.PI > 0)) return r;
  const double rate = 1 / double{ds.BV} + (double{ds.N} - 1) / (double{ds.FR} * ds.N);
  const double peak = 1 / (2 * ds.PI * std::sqrt(double{ds.T2} * ds.T3));
  // Narrowed by far more than the roundings of these doubles and of their floats.
  constexpr double kMargin = 0x1p-20;
  const double low = std::max(peak, kMargin / rate) * (1 + kMargin);
  const double high = std::min(1 / kMargin / rate * (1 - kMargin), double{FLT_MAX} / 4);
  if (!(std::isfinite(low) && low >= FLT_MIN && low < high)) return r;
  r.low = static_cast<float>(low);
  r.high = static_cast<float>(high);
  return r;
}

}  // namespace

float FindPhaseCrossover(const DesignState& ds, int max_steps) {
  // Hop up by 3 while the phase margin is positive, down by halves while negative,
  // until the phase lands within 0.001 rad of the crossover. Each search starts
  // afresh, so a design's margin never depends on what was computed before.
  float f = ds.BW;
  const Real divider = Div(Real{ds.N} - 1, Real{ds.FR} * ds.N);
  const CrossoverTerms terms = CrossoverTermsOf(ds);
  // Most steps land on a side already known: the hops go round the window many times
  // before one lands in it.
  const FallingRange falling = FallingRangeOf(ds);
  float above_up_to = -INFINITY, below_from = INFINITY;  // sides known within `falling`
  Crossover where = Crossover::kInside;                  // PC = 0 at the start: f stays
  int steps = 0;
  do {
    if (steps == max_steps) Fail(error::kIllegalFunctionCall);
    ++steps;
    if (where != Crossover::kInside) f = NextFrequency(f, where);
    const bool known = falling.Holds(f);
    if (known && f <= above_up_to) {
      where = Crossover::kAbove;
    } else if (known && f >= below_from) {
      where = Crossover::kBelow;
    } else {
      const std::optional<Crossover> fast = ClassifyFast(terms, f);
      where = fast ? *fast : Classify(CrossoverPhase(ds, f, divider));
      if (known && where == Crossover::kAbove) above_up_to = f;
      if (known && where == Crossover::kBelow) below_from = f;
    }
  } while (where != Crossover::kInside);
  return f;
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
