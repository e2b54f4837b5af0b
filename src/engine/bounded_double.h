#pragma once
// Double arithmetic that carries, with every value, a bound on its distance from the same
// formula evaluated in long double. A value stored from it is kept only when every number
// within the bound rounds to the same float: that float is then the one the long double
// evaluation stores, bit for bit. Otherwise the caller evaluates in long double.
//
// Each step adds its own rounding in both precisions (2^-53 and 2^-64 relative, kept as
// 2^-52) to the bound carried in from its operands; library functions are allowed 2^-50
// relative (eight units of the double's last place, several times what glibc's double and
// long double functions promise). A product or quotient may fall below the double's
// normal range, where its rounding is absolute: 2^-1060 covers it; sums and roots are
// exact there. An exact zero keeps a zero bound, so its sign is known. A step that cannot
// be bounded (a divisor or root that may reach zero) gives an infinite bound, and nothing
// stored from it is kept.

#include <bit>
#include <cmath>
#include <cstdint>

// The fast path is a long chain of these small steps; a call for each would cost more
// than the step.
#define LOKR_BOUNDED_INLINE [[gnu::always_inline]] inline

namespace lokr::bounded {

inline constexpr double kRounding = 0x1p-52;
inline constexpr double kFunction = 0x1p-50;
inline constexpr double kTiny = 0x1p-1060;
// Forming the bound rounds too; this keeps it an upper bound.
inline constexpr double kGrow = 1 + 0x1p-50;

struct Bounded {
  double v;  // the double evaluation
  double e;  // |v - long double evaluation| <= e
};

// A value both evaluations hold exactly: a float, or a product of two floats. Steps with
// an exact operand carry no bound in from it, so they cost less than the general ones.
struct Exact {
  constexpr explicit Exact(double value) : v(value) {}
  // Implicit on purpose: an exact value goes wherever a bounded one does.
  constexpr operator Bounded() const { return {v, 0}; }  // NOLINT(google-explicit-constructor)
  double v;
};

LOKR_BOUNDED_INLINE double Rounded(double v) { return std::fabs(v) * kRounding; }
LOKR_BOUNDED_INLINE double Underflow(double a, double b) { return a != 0 && b != 0 ? kTiny : 0; }

LOKR_BOUNDED_INLINE Bounded operator-(Bounded a) { return {-a.v, a.e}; }

LOKR_BOUNDED_INLINE Bounded operator+(Bounded a, Bounded b) {
  const double v = a.v + b.v;
  return {v, (a.e + b.e) * kGrow + Rounded(v)};
}
LOKR_BOUNDED_INLINE Bounded operator+(Bounded a, Exact b) {
  const double v = a.v + b.v;
  return {v, a.e * kGrow + Rounded(v)};
}
LOKR_BOUNDED_INLINE Bounded operator+(Exact a, Bounded b) { return b + a; }
LOKR_BOUNDED_INLINE Bounded operator+(Exact a, Exact b) {
  const double v = a.v + b.v;
  return {v, Rounded(v)};
}

LOKR_BOUNDED_INLINE Bounded operator-(Bounded a, Bounded b) {
  const double v = a.v - b.v;
  return {v, (a.e + b.e) * kGrow + Rounded(v)};
}
LOKR_BOUNDED_INLINE Bounded operator-(Bounded a, Exact b) {
  const double v = a.v - b.v;
  return {v, a.e * kGrow + Rounded(v)};
}
LOKR_BOUNDED_INLINE Bounded operator-(Exact a, Bounded b) {
  const double v = a.v - b.v;
  return {v, b.e * kGrow + Rounded(v)};
}
LOKR_BOUNDED_INLINE Bounded operator-(Exact a, Exact b) {
  const double v = a.v - b.v;
  return {v, Rounded(v)};
}

LOKR_BOUNDED_INLINE Bounded operator*(Bounded a, Bounded b) {
  const double v = a.v * b.v;
  return {v, (std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e) * kGrow + Rounded(v) +
                 Underflow(a.v, b.v)};
}
LOKR_BOUNDED_INLINE Bounded operator*(Bounded a, Exact b) {
  const double v = a.v * b.v;
  return {v, std::fabs(b.v) * a.e * kGrow + Rounded(v) + Underflow(a.v, b.v)};
}
LOKR_BOUNDED_INLINE Bounded operator*(Exact a, Bounded b) { return b * a; }
LOKR_BOUNDED_INLINE Bounded operator*(Exact a, Exact b) {
  const double v = a.v * b.v;
  return {v, Rounded(v) + Underflow(a.v, b.v)};
}

// |a/b - a'/b'| <= (ea + |a/b| eb) / (|b| - eb) while |b| > eb.
LOKR_BOUNDED_INLINE Bounded operator/(Bounded a, Bounded b) {
  const double v = a.v / b.v;
  const double least = std::fabs(b.v) - b.e;
  if (!(least > 0)) return {v, INFINITY};
  return {v, (a.e + std::fabs(v) * b.e) / least * kGrow + Rounded(v) + Underflow(a.v, 1)};
}
LOKR_BOUNDED_INLINE Bounded operator/(Bounded a, Exact b) {
  const double v = a.v / b.v;
  if (b.v == 0) return {v, INFINITY};
  return {v, a.e / std::fabs(b.v) * kGrow + Rounded(v) + Underflow(a.v, 1)};
}
LOKR_BOUNDED_INLINE Bounded operator/(Exact a, Bounded b) {
  const double v = a.v / b.v;
  const double least = std::fabs(b.v) - b.e;
  if (!(least > 0)) return {v, INFINITY};
  return {v, std::fabs(v) * b.e / least * kGrow + Rounded(v) + Underflow(a.v, 1)};
}
LOKR_BOUNDED_INLINE Bounded operator/(Exact a, Exact b) {
  const double v = a.v / b.v;
  if (b.v == 0) return {v, INFINITY};
  return {v, Rounded(v) + Underflow(a.v, 1)};
}

// |sqrt(a) - sqrt(a')| <= ea / sqrt(a) for a' >= 0; a' < 0 cannot be ruled out when
// a - ea < 0.
LOKR_BOUNDED_INLINE Bounded Sqrt(Bounded a) {
  const double v = std::sqrt(a.v);
  if (!(a.v - a.e >= 0)) return {v, INFINITY};
  return {v, (a.e == 0 ? 0 : a.e / v * kGrow) + Rounded(v)};
}

// The slope of atan on the bound's interval is at most 1/(1 + m^2), m its least |a|.
LOKR_BOUNDED_INLINE Bounded Atan(Bounded a) {
  const double v = std::atan(a.v);
  const double least = std::fabs(a.v) - a.e;
  const double m = least > 0 ? least : 0;
  const double carried = a.e == 0 ? 0 : a.e / (1 + m * m) * kGrow;
  return {v, carried + std::fabs(v) * kFunction + kTiny};
}

// The natural logarithm of a value both evaluations hold exactly: the library's own error
// alone, relative to the result, which holds also where the result is near 0.
LOKR_BOUNDED_INLINE Bounded Log(Exact a) {
  const double v = std::log(a.v);
  if (!(a.v > 0) || !std::isfinite(v)) return {v, INFINITY};
  return {v, std::fabs(v) * kFunction};
}

// The natural logarithm of a bounded value. Between a - e and a + e its slope is at most
// 1/(a - e), so |log a' - log a| <= e/(a - e) while a > e; the library's own error is
// taken relative to the result, as for an exact operand. The bound holds against the
// exact logarithm of the long double operand as well as against its long double one.
LOKR_BOUNDED_INLINE Bounded Log(Bounded a) {
  const double v = std::log(a.v);
  const double least = a.v - a.e;
  if (!(least > 0) || !std::isfinite(v)) return {v, INFINITY};
  return {v, a.e / least * kGrow + std::fabs(v) * kFunction};
}

// ln 10 in double, within a rounding of the long double one (the formulas' LOG(10)).
inline constexpr Bounded kLn10{2.302585092994045684, 2.302585092994045684 * kRounding};

// exp(a + t) - exp(a) <= exp(a) * 2|t| for |t| <= 1/2.
LOKR_BOUNDED_INLINE Bounded Exp(Bounded a) {
  const double v = std::exp(a.v);
  if (!(a.e <= 0.5)) return {v, INFINITY};
  return {v, v * (2 * a.e + kFunction) * kGrow + kTiny};
}

// Sine and cosine have slope at most 1; their own error is taken as absolute, which also
// covers the long double evaluation near their zeros.
struct BoundedSinCos {
  Bounded sin, cos;
};
LOKR_BOUNDED_INLINE BoundedSinCos SinCos(Bounded a) {
  const double e = a.e * kGrow + kFunction;
  return {{std::sin(a.v), e}, {std::cos(a.v), e}};
}

// The float every value within the bound rounds to, when there is one and it is finite.
// Rounding to float is monotonic, so the two ends of the bound decide; their bit patterns
// are compared so that -0 and +0 count as different.
// The ends are widened by their own rounding.
LOKR_BOUNDED_INLINE bool StoreBetween(double lo_end, double hi_end, float& out) {
  const float lo = static_cast<float>(lo_end);
  const float hi = static_cast<float>(hi_end);
  if (std::bit_cast<std::uint32_t>(lo) != std::bit_cast<std::uint32_t>(hi)) return false;
  if (!std::isfinite(lo)) return false;
  out = lo;
  return true;
}
// The float is taken from the value itself, which lies between the ends and so rounds as
// they do: the next step need not wait for the bound, which only decides whether it counts.
LOKR_BOUNDED_INLINE bool StoreIfClear(Bounded x, float& out) {
  const double e = x.e * kGrow + Rounded(x.v);
  float end;
  out = static_cast<float>(x.v);
  return StoreBetween(x.v - e, x.v + e, end);
}
// For a value that cannot be negative in either evaluation (an exponential): the bound
// ends at +0, so a value too small for a float stores +0 as the long double one does.
LOKR_BOUNDED_INLINE bool StoreNonNegativeIfClear(Bounded x, float& out) {
  const double e = x.e * kGrow + Rounded(x.v);
  const double lo = x.v - e;
  float end;
  out = static_cast<float>(x.v);
  return x.v >= 0 && StoreBetween(lo > 0 ? lo : 0.0, x.v + e, end);
}

// A value both evaluations hold exactly, stored as the long double evaluation stores it.
LOKR_BOUNDED_INLINE bool StoreExact(double v, float& out) {
  out = static_cast<float>(v);
  return std::isfinite(out);
}

}  // namespace lokr::bounded
