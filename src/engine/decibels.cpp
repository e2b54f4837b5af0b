#include "engine/decibels.h"

#include <cmath>

namespace lokr {

Real RatioDecibels(Real ratio) {
  static const Real ln10 = std::log(Real{10});
  return Real{20} * Log(ratio) / ln10;
}

float RatioDb(float ratio) { return Store(RatioDecibels(ratio)); }

}  // namespace lokr
