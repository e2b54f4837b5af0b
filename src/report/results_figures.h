#pragma once
// The figure lines of the results page, as the page writes them: each line's label and
// value text with their places on the 80x25 screen.

#include <string>
#include <vector>

#include "engine/design_state.h"

namespace lokr {

struct ResultsFigure {
  std::string key;  // the design figure shown: "BWT", "FO", ... "R2", "C2"
  int row;
  int label_column;
  int label_colour;   // foreground, on the page's background
  std::string label;  // code page 437 bytes
  int value_column;
  std::string value_text;
};

// Every figure line of the page, top to bottom of the left column, then the right.
// Raises the failure of a value that cannot be scaled into its unit.
std::vector<ResultsFigure> ResultsFigures(const DesignState& ds);

}  // namespace lokr
