#include "standard/neighbours.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/failure.h"

namespace lokr {

float SeriesMemberValue(int mantissa, int exponent) {
  // Read back from its decimal text, so the float is the correctly rounded one.
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%de%d", mantissa, exponent);
  float value = 0;
  const auto [end, ec] = std::from_chars(text, text + n, value);
  if (ec != std::errc() || end != text + n || !std::isfinite(value)) return 0;
  return value;
}

std::vector<float> SeriesNeighbours(const ESeries& series, float value) {
  if (!(value > 0) || !std::isfinite(value)) Fail(error::kIllegalFunctionCall);
  // The decade of the value and one on either side: log10 may land a value just below a
  // power of ten in the decade above, and the neighbour above 9.1 is 10 of the next.
  const int decade = static_cast<int>(std::floor(std::log10(double{value})));
  float below = 0, above = 0;
  for (int d = decade - 1; d <= decade + 1; ++d) {
    for (const int mantissa : series.mantissas) {
      const float member = SeriesMemberValue(mantissa, d - (series.digits - 1));
      if (!(member > 0)) continue;
      // A member within one float step of the value is the value itself.
      if (std::fabs(double{member} - value) <= double{member} * FLT_EPSILON) return {member};
      if (member < value && member > below) below = member;
      if (member > value && (above == 0 || member < above)) above = member;
    }
  }
  std::vector<float> neighbours;
  if (below > 0) neighbours.push_back(below);
  if (above > 0) neighbours.push_back(above);
  return neighbours;
}

float NearestSeriesValue(const ESeries& series, float value) {
  const std::vector<float> neighbours = SeriesNeighbours(series, value);
  if (neighbours.size() == 1) return neighbours[0];
  if (neighbours.empty()) Fail(error::kIllegalFunctionCall);
  const double low_ratio = double{value} / neighbours[0];
  const double high_ratio = double{neighbours[1]} / value;
  return high_ratio < low_ratio ? neighbours[1] : neighbours[0];
}

}  // namespace lokr
