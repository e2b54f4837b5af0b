#pragma once
// The key scripts the phase-noise screen tests share.

#include <cmath>
#include <string>

#include "entry/entry_fixtures.h"
#include "noise/phase_noise.h"
#include "platform/graphics_screen.h"

namespace lokr::testing {

// The main menu's new design with every sample value (R2 1000, the calculated parts),
// through its Bode plot to the results page and its option menu.
inline void ScriptSampleDesignToResults(ScriptedSession& s) {
  ScriptSampleParameters(s);
  Script(s, kSample);           // R2
  s.script().Key(key::kEnter);  // the calculated components
  s.script().Key(key::kEnter);  // the Bode plot
}

// F7 and every field's test value: VCO -100 dBc/Hz at 10 kHz, reference -150 dBc/Hz,
// floor -160 dBc/Hz, en 10 nV/rtHz, in 1 pA/rtHz, 300 K.
inline void ScriptTestSources(ScriptedSession& s) {
  s.script().Key(key::kF7);
  for (int field = 1; field <= 7; ++field) Script(s, kSample);
}

// The grid point nearest an offset.
inline const noise::NoisePoint& PointNear(const noise::PhaseNoiseResult& r, double f_hz) {
  const noise::NoisePoint* best = &r.points.front();
  for (const noise::NoisePoint& p : r.points)
    if (std::abs(std::log(p.offset_hz / f_hz)) < std::abs(std::log(best->offset_hz / f_hz)))
      best = &p;
  return *best;
}

// The characters of the graphics screen's text cells; cells never written read as blanks.
inline std::string Cells(const GraphicsScreen& g, int row, int column, int length) {
  std::string s;
  for (int c = column; c < column + length; ++c) {
    const TextOverlayCell& cell = g.Overlay(row, c);
    s.push_back(cell.set ? static_cast<char>(cell.ch) : ' ');
  }
  return s;
}

}  // namespace lokr::testing
