#include "engine/decibels.h"

#include <cmath>

#include "engine/bounded_double.h"

namespace lokr {

Real RatioDecibels(Real ratio) {
  static const Real ln10 = std::log(Real{10});
  return Real{20} * Log(ratio) / ln10;
}

// In the order RatioDecibels takes: the product, then the quotient.
bool TryRatioDbFast(float ratio, float& db) {
  using bounded::Exact;
  if (!(ratio > 0) || !std::isfinite(ratio)) return false;
  return bounded::StoreIfClear(Exact(20) * bounded::Log(Exact(ratio)) / bounded::kLn10, db);
}

float RatioDb(float ratio) {
  float db;
  if (TryRatioDbFast(ratio, db)) return db;
  return Store(RatioDecibels(ratio));
}

}  // namespace lokr
