#pragma once
// Designs and helpers shared by the plot tests.

#include <string>

#include "core/checked_math.h"
#include "engine/engine_fixtures.h"
#include "platform/graphics_screen.h"
#include "screens/screens.h"
#include "support/scripted_session.h"

namespace lokr::testing {

// The worked example as the component screen hands it to the plot: PM 45, BW 1000 Hz,
// KV 1E6 Hz/V, KD 0.796, KA 1, N 100, BV 1E6 Hz, FR 1E5 Hz, KO 100000, BO 1500 Hz,
// synthesised, R2 = 1000, the calculated components accepted and analysed.
inline void SetWorkedExample(DesignState& ds) { ds = SynthesisExampleDesign(); }

// Runs the plot screen until the script ends (kEnd) or the screen leaves.
inline ScreenId RunPlotScreen(ScriptedSession& s) {
  try {
    return RunBodePlot(s.app());
  } catch (const InputEnded&) {
    return ScreenId::kEnd;
  }
}

// The characters of a row of the graphics screen's text cells; cells never written
// read as blanks.
inline std::string CellText(const GraphicsScreen& g, int row, int column, int length) {
  std::string s;
  for (int c = column; c < column + length; ++c) {
    const TextOverlayCell& cell = g.Overlay(row, c);
    s.push_back(cell.set ? static_cast<char>(cell.ch) : ' ');
  }
  return s;
}

// The warning box's title over the plot.
inline bool WarningBoxShown(const GraphicsScreen& g) {
  return CellText(g, 8, 29, 21) == " ***** Warning ***** ";
}

}  // namespace lokr::testing
