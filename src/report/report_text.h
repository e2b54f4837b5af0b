#pragma once
// The printed design report: plain text lines for the first printer.

#include <string>

#include "core/wall_time.h"
#include "engine/design_state.h"

namespace lokr {

struct ReportInputs {
  const DesignState& ds;
  std::string detector_heading;  // empty before any heading was shown
  int detector_heading_column;   // 1-based print column
  int form_feed_setting;         // 0: the report ends with a form feed line
  WallTime now;
};

// Every byte of the report, each line ended by CR LF. Raises the failure of a value that
// cannot be scaled into its unit.
std::string ReportText(const ReportInputs& in);

}  // namespace lokr
