#pragma once
// Designs and helpers shared by the plot tests.

#include <string>

#include "app/screens.h"
#include "engine/performance.h"
#include "engine/synthesis.h"
#include "platform/checked_math.h"
#include "platform/graphics_screen.h"
#include "platform/scripted/scripted_session.h"

namespace lokr::testing {

// The worked example: PM 45, BW 1000 Hz, KV 1E6 Hz/V, KD 0.796, KA 1, N 100, BV 1E6 Hz,
// FR 1E5 Hz, KO 100000, BO 1500 Hz, detector type 1; synthesised, R2 = 1000, the
// calculated components accepted and analysed, as the component screen leaves it.
inline void SetWorkedExample(DesignState& ds, float ka = 1) {
  ds.PM = 45;
  ds.BW = 1000;
  ds.BWT = ds.BW;
  ds.FO = ds.BW;
  ds.WC = Store(Real{ds.BW} * 2 * ds.PI);
  ds.KV = Store(Real{1.0e6f} * 2 * ds.PI);
  ds.KD = 0.796f;
  ds.DetectorType = 1;
  ds.KA = ka;
  ds.N = 100;
  ds.BV = 1.0e6f;
  ds.KO = 100000;
  ds.BO = 1500;
  ds.FR = 100000;
  SynthesizeLoop(ds);
  ds.PMFO = ds.PMBW;
  ds.R2 = 1000;
  ComponentsFromTimeConstants(ds);
  AnalyzeDesign(ds);
}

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
