#include "cli/written_number.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/number_text.h"

// A double that is not exactly a float is written as its own shortest text, which reads back
// as itself. A float widened exactly is written as the float's shortest text D: the decimal
// of fewest significant digits that rounds to the float (ties to even), the nearest to it
// of those. D is found here by rounding the float to 6, 7, 8, then 9 significant digits,
// each rounding one correctly rounded double operation on exact doubles and the double
// nearest D one more (Clinger's fast path). Every value where a step cannot be shown right
// goes through the text, which is always right, only slower.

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

// The double nearest the shortest decimal of f, a positive normal float; nothing where a
// step is not shown right.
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
std::optional<double> ShortestDecimalOfFloat(float f) {
  const auto bits = std::bit_cast<std::uint32_t>(f);
  const int e2 = static_cast<int>(bits >> 23) - 127;
  const std::optional<int> decade = DecadeOf(f, e2);
  if (!decade) return std::nullopt;
  const int e10 = *decade;
  const bool power_of_two = (bits & 0x7fffffU) == 0;
  const double wide = f;
  for (int p = 6; p <= 9; ++p) {
    const int k = e10 - p + 1;  // in [-22, 22] for the decades handled
    const DecimalGrid grid{k, kPowerOfTen[k < 0 ? -k : k]};
    const double digits = WholeRounding(wide, grid.Scaled(wide), grid);
    const double d = grid.Unscaled(digits);
    if (RoundsTo(f, digits, d, grid)) return WrittenAsWholeFloat(digits, k, e10) ? wide : d;
    if (power_of_two) return std::nullopt;
  }
  return std::nullopt;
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
  const std::optional<double> shortest = ShortestDecimalOfFloat(std::fabs(narrow));
  if (!shortest) return ThroughText(v);
  return std::signbit(v) ? -*shortest : *shortest;
}

}  // namespace lokr::cli
