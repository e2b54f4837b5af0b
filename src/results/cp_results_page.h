#pragma once
// The results page of a charge-pump loop: its values, its components and time constants,
// its figures, the spurs of a leaking pump and its warnings; the option menu over it.

#include <string>
#include <vector>

#include "screens/app.h"
#include "screens/cp_loop.h"

namespace lokr {

// A figure of the page: where its label and value go, and their texts.
struct CpResultsLine {
  int row, label_column, value_column;
  std::string label, value;
};

// The page's lines for a loop, in the page's order.
std::vector<CpResultsLine> CpResultsLines(const CpLoopResult& loop);

void DrawCpResultsPage(App& app, const CpLoopResult& loop);

}  // namespace lokr
