#include "cli/written_number.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "cli/number_text.h"

// A double that is not exactly a float is written as its own shortest text, which reads back
// as itself. A float widened exactly is written as the float's shortest text D: the decimal
// of fewest significant digits that rounds to the float (ties to even), the nearest to it
// of those. D is the first of the float's roundings to 6, 7, 8 and 9 significant digits
// that rounds back to it, and the number read is the double nearest D, one correctly
// rounded operation on exact doubles (Clinger's fast path). Most floats are settled on
// approximate roundings, without branches on the digits; the rest (ties, decimals on a
// float midpoint, powers of two) on exact ones; what neither shows right, through the text.

namespace lokr::cli {

namespace {

// Decades handled without text: the roundings below scale by 10^(p-1-e10) for p = 6..9, and
// powers of ten are exact doubles only up to 10^22.
constexpr int kLowestDecade = -14;
constexpr int kHighestDecade = 27;

// The smallest float not below 10^e, for e = kLowestDecade .. kHighestDecade + 1: a float f
// is at least 10^e exactly when f >= kDecadeStart[e - kLowestDecade].
constexpr float kDecadeStart[] = {
    0x1.6849bap-47f, 0x1.c25c28p-44f, 0x1.19799ap-40f, 0x1.5fd8p-37f,   0x1.b7cdfep-34f,
    0x1.12e0cp-30f,  0x1.5798fp-27f,  0x1.ad7f2ap-24f, 0x1.0c6f7cp-20f, 0x1.4f8b5ap-17f,
    0x1.a36e3p-14f,  0x1.0624dep-10f, 0x1.47ae16p-7f,  0x1.99999ap-4f,  0x1p+0f,
    0x1.4p+3f,       0x1.9p+6f,       0x1.f4p+9f,      0x1.388p+13f,    0x1.86ap+16f,
    0x1.e848p+19f,   0x1.312dp+23f,   0x1.7d784p+26f,  0x1.dcd65p+29f,  0x1.2a05f2p+33f,
    0x1.74877p+36f,  0x1.d1a94cp+39f, 0x1.2309dp+43f,  0x1.6bcc42p+46f, 0x1.c6bf54p+49f,
    0x1.1c3794p+53f, 0x1.63457ap+56f, 0x1.bc16d8p+59f, 0x1.158e48p+63f, 0x1.5af1d8p+66f,
    0x1.b1ae4ep+69f, 0x1.0f0cf2p+73f, 0x1.52d02ep+76f, 0x1.a78438p+79f, 0x1.08b2a4p+83f,
    0x1.4adf4cp+86f, 0x1.9d972p+89f,  0x1.027e74p+93f,
};
static_assert(std::size(kDecadeStart) == kHighestDecade - kLowestDecade + 2);

// 10^0 .. 10^22, each an exact double (5^22 < 2^53).
constexpr double kPowerOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^-k for k = -22 .. 22 (at k + 22), each the double nearest it: exact for k <= 0.
constexpr double kTenToMinus[] = {1e22,  1e21,  1e20,  1e19,  1e18,  1e17,  1e16,  1e15,  1e14,
                                  1e13,  1e12,  1e11,  1e10,  1e9,   1e8,   1e7,   1e6,   1e5,
                                  1e4,   1e3,   1e2,   1e1,   1e0,   1e-1,  1e-2,  1e-3,  1e-4,
                                  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13,
                                  1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
static_assert(std::size(kTenToMinus) == 45);

// floor(log10 f) for a positive float f in [2^e2, 2^(e2+1)), or nothing outside the decades
// handled (subnormals, e2 = -127, among them). floor(e2 log10 2) = (e2 * 1233) >> 12 for
// every float exponent, and log10 f is less than one decade above it.
std::optional<int> DecadeOf(float f, int e2) {
  if (e2 < -49 || e2 > 93) return std::nullopt;  // below 10^-15 or from 10^28 on
  const int below = (e2 * 1233) >> 12;           // in [-15, 27]
  const int e10 = below + (f >= kDecadeStart[below + 1 - kLowestDecade] ? 1 : 0);
  if (e10 < kLowestDecade || e10 > kHighestDecade) return std::nullopt;
  return e10;
}

// What the steps below return where they cannot show their result right (not a number, so
// never a result: every value they take is finite).
constexpr double kUnsettled = std::numeric_limits<double>::quiet_NaN();

constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;

// True when d, a double within the normal floats, lies exactly halfway between two floats:
// its 29 bits below a float's 23-bit fraction are 1000...0.
bool HalfwayBetweenFloats(double d) {
  return (std::bit_cast<std::uint64_t>(d) & kBelowFloat) == std::uint64_t{1} << 28;
}

// The decimals digits * 10^k: a float scaled to whole digits and digits scaled back, each
// one correctly rounded operation on exact doubles (|k| <= 22), and the sign of that
// rounding's error, which fma gives exactly (a product's error and a quotient's remainder
// are doubles), for the few values where it decides.
struct DecimalGrid {
  int k;
  double scale;  // 10^|k|

  double Scaled(double x) const { return k < 0 ? x * scale : x / scale; }
  // Has the sign of x * 10^-k - Scaled(x).
  double ScaledError(double x, double scaled) const {
    return k < 0 ? std::fma(x, scale, -scaled) : std::fma(-scaled, scale, x);
  }
  double Unscaled(double digits) const { return k < 0 ? digits / scale : digits * scale; }
  // Has the sign of digits * 10^k - Unscaled(digits).
  double UnscaledError(double digits, double d) const {
    return k < 0 ? std::fma(-d, scale, digits) : std::fma(digits, scale, -d);
  }
};

// T = x * 10^-k rounded to a whole number, ties to even, from t = Scaled(x). Rounding is
// monotone and half-integers below 2^52 are doubles, so no half-integer lies between T and
// t unless t is one; then the sign of T - t decides, and T == t is a true tie. t - floor(t)
// is exact (Sterbenz: floor(t) >= 10^5 here).
double WholeRounding(double x, double t, const DecimalGrid& grid) {
  const double floor = std::floor(t);
  const double fraction = t - floor;
  if (fraction != 0.5) return fraction > 0.5 ? floor + 1 : floor;
  const double error = grid.ScaledError(x, t);
  if (error != 0) return error > 0 ? floor + 1 : floor;
  return static_cast<std::int64_t>(floor) % 2 == 0 ? floor : floor + 1;
}

// True when D = digits * 10^k rounds to f (ties to even), given d = Unscaled(digits), the
// double nearest D. No float midpoint lies strictly between D and d (it would be a nearer
// double), so they round alike unless d is one: then D == d rounds to even as d does, and
// otherwise D's side of d picks the float below or above.
bool RoundsTo(float f, double digits, double d, const DecimalGrid& grid) {
  if (!HalfwayBetweenFloats(d)) return static_cast<float>(d) == f;
  const double error = grid.UnscaledError(digits, d);
  if (error == 0) return static_cast<float>(d) == f;
  const std::uint64_t below = std::bit_cast<std::uint64_t>(d) & ~kBelowFloat;
  const std::uint64_t side = error > 0 ? below + (std::uint64_t{1} << 29) : below;
  return std::bit_cast<double>(side) == static_cast<double>(f);
}

// std::to_chars writes D = digits * 10^k in fixed notation when that is no longer than the
// scientific form, and a whole number in fixed notation shows every digit of the float's
// exact value, not D's. Below 10^7 < 2^24 a whole D that rounds to a float is that float;
// from 10^7 a whole D of k' trailing zeros has more than one other digit, so fixed (the
// digits, then the zeros) wins over d.ddd plus "e+XX" when k' <= 5.
bool WrittenAsWholeFloat(double digits, int k, int e10) {
  if (e10 < 7 || k > 5) return false;
  auto whole = static_cast<std::uint64_t>(digits);
  while (whole % 10 == 0) {
    whole /= 10;
    ++k;
  }
  return k > 0 && k <= 5;
}

// The double nearest the shortest decimal of f, a positive normal float of decade e10
// (kLowestDecade..kHighestDecade), every step exact; kUnsettled where a step is not shown
// right.
//
// At p digits, k = e10-p+1 and T = f * 10^-k lies in [10^(p-1), 10^p): its rounding to a
// whole number r is f's p-digit rounding D = r * 10^k, and the double nearest D is one
// more operation. The first p whose D rounds back to f gives to_chars' decimal:
// - A float's rounding interval (width its ulp u) is narrower than 10^(e10-5) (u < f 2^-23
//   < 0.12 * 10^(e10-5)), so it holds at most one 6-digit decimal, then the nearest one;
//   decimals of fewer digits are 6-digit decimals too.
// - For p from 7, when some p-digit decimal lies in the interval the nearest one does too,
//   the interval being symmetric about f; it is the one to_chars chooses among several, and
//   of two as near, the even one, as here.
// - Decimals of the next decade up are on every grid; the decade below is reached only
//   through 10^e10, a 1-digit decimal.
// - A power of two's interval reaches only a quarter ulp below it, so a rejected rounding
//   there may hide a farther decimal above: it goes back to the text.
// - At 9 digits the interval always holds one (u > 5.9 * 10^(e10-8)).
double ShortestDecimalCarefully(float f, int e10, bool power_of_two) {
  const double wide = f;
  for (int p = 6; p <= 9; ++p) {
    const int k = e10 - p + 1;  // in [-22, 22] for the decades handled
    const DecimalGrid grid{k, kPowerOfTen[k < 0 ? -k : k]};
    const double digits = WholeRounding(wide, grid.Scaled(wide), grid);
    const double d = grid.Unscaled(digits);
    if (RoundsTo(f, digits, d, grid)) return WrittenAsWholeFloat(digits, k, e10) ? wide : d;
    if (power_of_two) return kUnsettled;
  }
  return kUnsettled;
}

// The same decimal as ShortestDecimalCarefully for f of binary exponent e2, no power of two,
// found on approximate figures without a branch on the digits; kUnsettled where they do not
// settle it.
//
// With c the double nearest 10^-k, t = f * c (one rounding more) is within 2^-22 of
// T = f * 10^-k < 10^9 < 2^30 (two relative errors of 2^-53 each). Where t is more than
// the margin 2^-20 from a half-integer, T rounds to the same whole number r. D = r * 10^k
// rounds back to f when |D - f| < u/2, that is |r - T| < (u/2) * 10^-k; |r - t| is exact
// (Sterbenz) and within 2^-22 of |r - T|, and h = (u/2) * c (u/2 a power of two) within
// 2^-46 of that bound, so outside the margin about h, |r - t| < h decides it. A rounding
// that rounds back at p digits does at p + 1 (its decimal is on the finer grid, and then
// the nearest one is in the interval too), and every float rounds back at 9, so the number
// of the roundings to 6, 7 and 8 digits that do not is the first p less 6.
double ShortestDecimalQuickly(float f, int e2, int e10) {
  constexpr double kMargin = 0x1p-20;
  const double wide = f;
  const double half_ulp = std::bit_cast<double>(static_cast<std::uint64_t>(e2 - 24 + 1023) << 52);
  // 10^-k at p digits, k = e10 - p + 1.
  const auto scale_at = [&](int p) { return kTenToMinus[e10 - p + 1 + 22]; };
  // t rounded to a whole number, ties to even: at 2^52 the doubles are the whole numbers.
  const auto whole = [](double t) { return (t + 0x1p52) - 0x1p52; };
  int rejected = 0;
  bool unsettled = false;
  const auto round_to = [&](int p) {
    const double t = wide * scale_at(p);
    const double gap = std::fabs(whole(t) - t);
    const double reach = half_ulp * scale_at(p);
    rejected += static_cast<int>(gap >= reach);
    unsettled |= (gap >= 0.5 - kMargin) | (std::fabs(gap - reach) <= kMargin);
  };
  round_to(6);
  round_to(7);
  round_to(8);
  const int p = 6 + rejected;
  const double t = wide * scale_at(p);
  const double digits = whole(t);
  if (unsettled | (std::fabs(digits - t) >= 0.5 - kMargin)) return kUnsettled;
  const int k = e10 - p + 1;
  const DecimalGrid grid{k, kPowerOfTen[k < 0 ? -k : k]};
  return WrittenAsWholeFloat(digits, k, e10) ? wide : grid.Unscaled(digits);
}

// The double nearest the shortest decimal of f, a positive normal float; kUnsettled where a
// step is not shown right.
double ShortestDecimalOfFloat(float f) {
  const auto bits = std::bit_cast<std::uint32_t>(f);
  const int e2 = static_cast<int>(bits >> 23) - 127;
  const std::optional<int> decade = DecadeOf(f, e2);
  if (!decade) return kUnsettled;
  const bool power_of_two = (bits & 0x7fffffU) == 0;
  if (!power_of_two) {
    const double quick = ShortestDecimalQuickly(f, e2, *decade);
    if (!std::isnan(quick)) return quick;
  }
  return ShortestDecimalCarefully(f, *decade, power_of_two);
}

double ThroughText(double v) {
  const std::string text = ShortestText(v);
  double back = 0;
  std::from_chars(text.data(), text.data() + text.size(), back);
  return back;
}

}  // namespace

double WrittenNumber(double v) {
  const double magnitude = std::fabs(v);
  if (!(magnitude <= FLT_MAX)) return std::isfinite(v) ? v : ThroughText(v);
  const auto narrow = static_cast<float>(v);
  // Written in full: the shortest text of a double reads back as that double.
  if (static_cast<double>(narrow) != v) return v;
  // "0" and "-0" read back as the zero they came from.
  if (v == 0) return v;
  const double shortest = ShortestDecimalOfFloat(std::fabs(narrow));
  if (std::isnan(shortest)) return ThroughText(v);
  return std::copysign(shortest, v);
}

void WriteNumbersInPlace(std::span<double> values) {
  for (double& v : values)
    v = std::isfinite(v) ? WrittenNumber(v) : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace lokr::cli
