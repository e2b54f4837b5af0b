#include "engine/phase_crossover.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "core/checked_math.h"
#include "core/failure.h"

namespace lokr {
namespace {

// Where the search goes from a phase value: within the window (done), above it (up) or
// below it (down).
bool InsideWindow(float pc) { return pc > -Lit(0.001f) && pc < Lit(0.001f); }

// The next frequency of the search: f*3 up, f/2 down, stored. A float product is the exact
// product rounded once, as the long double Store rounds it; a value a float cannot hold
// is left to Store, which raises its failure.
float NextFrequency(float f, bool up) {
  const float next = f * (up ? 3.0f : 0.5f);
  if (std::isfinite(next)) return next;
  return up ? Store(Real{f} * 3) : Store(Real{f} / 2);
}

}  // namespace

// The search's terms that do not change with f, in double. Forming a product or a quotient
// from them adds a rounding or two to terms the bound already allows many for.
PhaseCrossoverWalk::Terms PhaseCrossoverWalk::TermsOf(const DesignState& ds) {
  return {ds.BV != 0, 2 * double{ds.T2} * ds.PI, 2 * double{ds.T3} * ds.PI, 1 / double{ds.BV},
          (double{ds.N} - 1) / (double{ds.FR} * ds.N)};
}

// Above the lead's peak, 1/(2 PI sqrt(T2 T3)) with T2 > T3 > 0, the exact lead falls with f,
// and with BV > 0 and N >= 1 the lost phase atan(u), u = f (1/BV + (N-1)/(FR N)), rises.
// From a float f to the next, f' >= f (1 + 2^-24), the lost phase alone rises by at least
// atan(u 2^-24 / (1 + u'^2)), over 2^-45 for u within [2^-20, 2^20]; the long double value
// lies within 2^-58 of the exact one, so it falls too, and so does the float it is stored
// as. In the range the floats the search finds above the window come before those inside,
// which come before those below: one float found on a side puts every float beyond it on
// that side.
PhaseCrossoverWalk::FallingRange PhaseCrossoverWalk::FallingRangeOf(const DesignState& ds) {
  FallingRange r{INFINITY, -INFINITY};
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

// The side from the formula in double, where a bound on its distance from the long double
// value shows that both round to a float on the same side of the window's edges; kNone
// where it does not. The three arctangents are formed as one: atan(a) - atan(b) - atan(c)
// is the argument of Z = (1 + ia)(1 - ib)(1 - ic). With a and b not negative the lead lies
// within (-pi/2, pi/2) and the sum within (-pi, pi); a rounding of the product moves its
// argument by a few units in the last place at most, since each part of it is no larger
// than the product's magnitude.
//
// Only the argument's side of the edges matters, so it is not formed: with Re Z > 0 the
// argument lies within (-pi/2, pi/2), where it exceeds an angle t exactly when Im Z
// exceeds Re Z tan t. Over the angles beyond an edge by the margin m (at least a float
// step, 2^-30) tan(edge + m) < tan(edge) + 2m, and tan(edge - m) > tan(edge) - 2m; the
// products' roundings are far below m. Z with Re Z <= 0 lies beyond the window: its
// side is left to the long double formula, as are values that are not finite.
PhaseCrossoverWalk::Side PhaseCrossoverWalk::ClassifyFast(const Terms& t, float f) {
  if (!t.usable) return Side::kNone;
  const double fd = f;
  const double a = fd * t.lead_t2, b = fd * t.lead_t3;
  if (!(a >= 0 && b >= 0)) return Side::kNone;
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
    return Side::kNone;
  const double outer = re * (kEdgeTangent + slack), inner = re * (kEdgeTangent - slack);
  if (im > outer) return Side::kAbove;
  if (im < -outer) return Side::kBelow;
  if (im < inner && im > -inner) return Side::kInside;
  return Side::kNone;
}

PhaseCrossoverWalk::PhaseCrossoverWalk(const DesignState& ds, int max_steps)
    : t2_(ds.T2),
      t3_(ds.T3),
      bv_(ds.BV),
      n_(ds.N),
      fr_(ds.FR),
      pi_(ds.PI),
      terms_(TermsOf(ds)),
      falling_(FallingRangeOf(ds)),
      max_steps_(max_steps),
      f_(ds.BW),
      above_up_to_(-INFINITY),
      below_from_(INFINITY) {}

// Most steps land on a side already known: the hops go round the window many times
// before one lands in it.
PhaseCrossoverWalk::Side PhaseCrossoverWalk::KnownSide(float f) const {
  if (!falling_.Holds(f)) return Side::kNone;
  if (f <= above_up_to_) return Side::kAbove;
  if (f >= below_from_) return Side::kBelow;
  return Side::kNone;
}

void PhaseCrossoverWalk::Record(float f, Side side) {
  if (!falling_.Holds(f)) return;
  if (side == Side::kAbove) above_up_to_ = f;
  if (side == Side::kBelow) below_from_ = f;
}

namespace {

// Positive floats are ordered as their bit patterns, and halving a normal float takes 2^23
// off its pattern: the walk's runs between sides already found are integer steps on them.
std::int64_t Bits(float f) { return std::bit_cast<std::int32_t>(f); }
constexpr std::int64_t kHalving = std::int64_t{1} << 23;

// The up step f*3 rounds; taken as h*1.5 or h*0.75 on a scaled copy h = f 2^-s it rounds
// alike (scaling by a power of 2 is exact for normal floats), and this pattern keeps h
// within a factor of 4 of its start over a cycle (3^12 = 1.0136 * 2^19), so h follows the
// ups alone, ahead of the decisions about the downs.
constexpr int kCycle = 12;
constexpr float kUpScaled[kCycle] = {1.5f,  0.75f, 1.5f,  0.75f, 0.75f, 1.5f,
                                     0.75f, 1.5f,  0.75f, 0.75f, 1.5f,  0.75f};
// The halvings each factor stands for beside the 3: the exponent s grows by them.
constexpr std::int64_t kUpHalvings[kCycle] = {1, 2, 1, 2, 2, 1, 2, 1, 2, 2, 1, 2};
// h starts here and stays a normal float for any walk within the bound: 10000 ups drift
// it by 1.0136^(10000/12) < 2^17, the pattern by 2^2 at most.
constexpr float kRunLow = 0x1p-100f, kRunHigh = 0x1p100f;

}  // namespace

// From f above the window, found within the falling range: ups, each with the halvings
// that bring it below below_from, while every float taken lies within the range on a side
// already found and the last is above again.
//
// From f within [B/2, B), B = below_from, f*3 lies within [B, 3B) and its halvings end
// within [B/2, B) again: each up's float is the power-of-2 multiple of h that lies there,
// found from the bit patterns alone, so nothing waits on a decision but h on the ups
// before it. With 4B within the range every float between lies within it.
void PhaseCrossoverWalk::RunAbove(float& f, int& taken, int last, float above_up_to,
                                  float below_from) const {
  const std::int64_t low = Bits(falling_.low), high = Bits(falling_.high);
  const std::int64_t above = Bits(above_up_to), below = Bits(below_from);
  const std::int64_t f_bits = Bits(f);
  if (!(f >= kRunLow && f <= kRunHigh) || f_bits + kHalving < below ||
      below + 2 * kHalving > high || below - kHalving < low)
    return;
  // An up and its one or two halvings are three steps at most.
  const int most_ups = (last - taken) / 3;
  float h = f;
  std::int64_t h_halvings = 0;  // the halvings h took beside the 3s
  std::int64_t next_bits = f_bits, next_h_bits = f_bits, next_h_halvings = 0;
  int ups = 0;
  // Whole cycles of ups, unrolled so that each factor is a constant, until one lands
  // beyond the floats found above.
  [&] {
    while (ups + kCycle <= most_ups) {
#pragma GCC unroll 12
      for (int n = 0; n < kCycle; ++n) {
        h *= kUpScaled[n];
        h_halvings += kUpHalvings[n];
        const std::int64_t h_bits = Bits(h);
        // The float of [B/2, B) that is h times a power of 2.
        const std::int64_t next = h_bits + ((below - 1 - h_bits) & ~(kHalving - 1));
        if (next > above) return;
        next_bits = next, next_h_bits = h_bits, next_h_halvings = h_halvings;
        ++ups;
      }
    }
  }();
  // The steps' own halvings are h's less those from h's pattern to the last float's.
  taken += ups + static_cast<int>(next_h_halvings - (next_bits - next_h_bits) / kHalving);
  f = std::bit_cast<float>(static_cast<std::int32_t>(next_bits));
}

void PhaseCrossoverWalk::Advance(int steps) {
  // On locals, which stay in registers: the steps wait on one another, and a store and
  // load of the state between two would lengthen each.
  float f = f_, above_up_to = above_up_to_, below_from = below_from_;
  Side where = where_;
  int taken = steps_;
  const int last = std::min(max_steps_, taken + std::max(steps, 0));
  const FallingRange falling = falling_;
  while (where != Side::kInside && taken < last) {
    if (where == Side::kAbove && falling.Holds(f)) {
      RunAbove(f, taken, last, above_up_to, below_from);
      if (taken == last) break;
    }
    float next = f;
    if (where != Side::kNone) {
      next = f * (where == Side::kAbove ? 3.0f : 0.5f);
      if (!std::isfinite(next)) break;
    }
    const bool known = falling.Holds(next);
    Side side;
    if (known && next <= above_up_to) {
      side = Side::kAbove;
    } else if (known && next >= below_from) {
      side = Side::kBelow;
    } else {
      side = ClassifyFast(terms_, next);
      if (side == Side::kNone) break;
      if (known && side == Side::kAbove) above_up_to = next;
      if (known && side == Side::kBelow) below_from = next;
    }
    ++taken;
    f = next;
    where = side;
  }
  f_ = f, above_up_to_ = above_up_to, below_from_ = below_from;
  where_ = where;
  steps_ = taken;
}

float PhaseCrossoverWalk::Finish() {
  // Formed before any step, so its failure comes first whatever the steps found.
  const Real divider = Div(Real{n_} - 1, Real{fr_} * n_);
  for (;;) {
    Advance(max_steps_);
    if (where_ == Side::kInside) return f_;
    // The step Advance leaves: past the bound, an f a float cannot hold or a phase value
    // the double bound cannot place.
    if (steps_ == max_steps_) Fail(error::kIllegalFunctionCall);
    ++steps_;
    if (where_ != Side::kNone) f_ = NextFrequency(f_, where_ == Side::kAbove);
    Side side = KnownSide(f_);
    if (side == Side::kNone) {
      side = ClassifyFast(terms_, f_);
      if (side == Side::kNone) {
        // The lead minus the lost phase, as the long double formula gives it.
        const float pc = Store(Atn(Real{f_} * 2 * t2_ * pi_) - Atn(Real{f_} * 2 * t3_ * pi_) -
                               Atn(Div(f_, bv_) + divider * f_));
        side = InsideWindow(pc) ? Side::kInside : pc > 0 ? Side::kAbove : Side::kBelow;
      }
      Record(f_, side);
    }
    where_ = side;
  }
}

}  // namespace lokr
