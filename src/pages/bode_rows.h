#pragma once
// The Bode page's pixel rows of a gain. A row is stored from the gain's natural logarithm
// in double where an error bound proves the float the long double formula stores,
// Store(-Div(20 * LOG(ratio) / LOG(10), db_span) * 252 + zero_db_row); that formula gives
// the others. The logarithm in long double was most of the page's drawing.

#include <optional>

namespace lokr {

// The view's dB scale in pixels: the span over the plot's height and the row of 0 dB
// (the middle line 161, the bottom edge 287 or the top edge 35 as PgUp and PgDn set it),
// and the rows a unit of a gain's natural logarithm moves, -20 * 252 / (ln 10 * db_span)
// in double (0: not formed, every row comes from the long double formula).
struct BodeRows {
  float db_span;
  float zero_db_row;
  double rows_per_log = 0;
};

BodeRows ScaleRows(float db_span, float zero_db_row);

// A curve's gain at a point: its ratio, and the ratio's natural logarithm in double. It
// does not depend on the view.
struct TracedGain {
  float ratio;
  double log;
};

// A ratio of zero or below raises failure 5, the failure of its dB.
TracedGain TraceGain(float ratio);

// The row of the long double formula, with its failures.
float ReferenceGainRow(const BodeRows& rows, float ratio);

// That row from the double logarithm, where the bound proves it; nothing where it does
// not.
std::optional<float> ProvenGainRow(const BodeRows& rows, double log);

// The proven row, or the reference one.
float GainRow(const BodeRows& rows, const TracedGain& gain);

}  // namespace lokr
