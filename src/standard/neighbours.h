#pragma once
// Series values next to a part value, over all decades.

#include <vector>

#include "standard/e_series.h"

namespace lokr {

// The float nearest to mantissa * 10^exponent, as a typed value of it is stored; 0 when
// that lies outside the float range.
float SeriesMemberValue(int mantissa, int exponent);

// The members of `series` next to `value` in ratio, ascending: the nearest below and the
// nearest above. A value that is itself a member, to the float's precision, is its own
// only neighbour (the member's float is returned). Near the ends of the float range one
// side may be missing. `value` must be positive and finite (failure 5 otherwise).
std::vector<float> SeriesNeighbours(const ESeries& series, float value);

// The neighbour nearest in ratio (the lower one on a tie).
float NearestSeriesValue(const ESeries& series, float value);

}  // namespace lokr
