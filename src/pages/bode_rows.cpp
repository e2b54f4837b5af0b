#include "pages/bode_rows.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/checked_math.h"
#include "engine/decibels.h"

namespace lokr {

namespace {

constexpr int kPlotHeight = 252;  // pixels of the full dB span

// The row's distance from the long double one, relative to the term of the gain and to
// the row. The term: the double logarithm within 2^-50 of ln(ratio) (glibc promises under
// one unit of the last place), rows_per_log within 3 roundings, their product one more;
// the long double formula's own logarithm and its five roundings stay within 2^-49 too.
// The row: one rounding of the sum in each precision.
constexpr double kTermBound = 0x1p-47;
constexpr double kRowBound = 0x1p-51;
constexpr double kTiny = 0x1p-1060;

}  // namespace

BodeRows ScaleRows(float db_span, float zero_db_row) {
  const double rows_per_log = -20.0 * kPlotHeight / (std::numbers::ln10 * db_span);
  return {db_span, zero_db_row, std::isfinite(rows_per_log) ? rows_per_log : 0};
}

TracedGain TraceGain(float ratio) {
  if (!(ratio > 0)) RatioDecibels(ratio);  // raises the failure of its logarithm
  return {ratio, std::log(double{ratio})};
}

float ReferenceGainRow(const BodeRows& rows, float ratio) {
  return Store(-Div(RatioDecibels(ratio), rows.db_span) * kPlotHeight + rows.zero_db_row);
}

std::optional<float> ProvenGainRow(const BodeRows& rows, double log) {
  if (rows.rows_per_log == 0) return std::nullopt;
  const double term = log * rows.rows_per_log;
  const double row = term + rows.zero_db_row;
  const double bound = std::fabs(term) * kTermBound + std::fabs(row) * kRowBound + kTiny;
  // Every value within the bound rounds to one float: the long double row's.
  const float low = static_cast<float>(row - bound);
  const float high = static_cast<float>(row + bound);
  if (std::bit_cast<std::uint32_t>(low) != std::bit_cast<std::uint32_t>(high) ||
      !std::isfinite(low))
    return std::nullopt;
  return low;
}

float GainRow(const BodeRows& rows, const TracedGain& gain) {
  if (const std::optional<float> row = ProvenGainRow(rows, gain.log)) return *row;
  return ReferenceGainRow(rows, gain.ratio);
}

}  // namespace lokr
