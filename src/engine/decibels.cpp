#include "engine/decibels.h"

#include <cmath>

#include "engine/bounded_double.h"

namespace lokr {

Real RatioDecibels(Real ratio) {
  static const Real ln10 = std::log(Real{10});
  return Real{20} * Log(ratio) / ln10;
}

// 20/ln 10, the double nearest it.
constexpr double kDbPerNeper = 8.685889638065036553;
// The long double formula (its logarithm, the product and the quotient) lies within 2^-60
// of the exact 20 log(r)/ln 10; the double product within the library's allowance for its
// logarithm (2^-50) and a rounding each for the constant and the product (2^-52 together).
// Relative to the double value both fit in 1.5 * 2^-50, which also covers the slack
// between the exact value and the double one.
constexpr double kDbBound = 0x1.8p-50;

// One multiplication after the logarithm: as the long double formula to within the bound.
bool TryRatioDbFast(float ratio, float& db) {
  if (!(ratio > 0) || !std::isfinite(ratio)) return false;
  const double v = std::log(double{ratio}) * kDbPerNeper;
  return bounded::StoreIfClear({v, std::fabs(v) * kDbBound}, db);
}

float RatioDb(float ratio) {
  float db;
  if (TryRatioDbFast(ratio, db)) return db;
  return Store(RatioDecibels(ratio));
}

}  // namespace lokr
