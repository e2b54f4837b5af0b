#pragma once
// The looks of a picture as data: page and plot colours, and a pen for each curve. The
// curve hues are the Okabe-Ito set, which colour-blind readers tell apart, and every
// curve has its own dash pattern as well, so a grey print keeps them apart too.

#include <vector>

#include "pictures/canvas.h"

namespace lokr::pictures {

enum class PictureTheme { kLight, kDark };

// A curve's pen with width and dashes in layout units (a point at the 800x500 size).
struct CurveLook {
  Rgb colour;
  double width;
  std::vector<double> dashes;
};

struct ThemeLook {
  Rgb page, plot, frame, grid, minor_grid, text, muted, marker, band;
  CurveLook open_loop, closed_loop, error, filter, phase;
  CurveLook frequency_step, phase_step;
  // The tolerance histograms: the bars of each figure and the lines across them.
  Rgb unity_gain_bars, phase_margin_bars;
  CurveLook design_value, percentile, limit;
  // The phase-noise curves.
  CurveLook noise_total, noise_vco, noise_reference, noise_floor, noise_filter;
  // The charge-pump loop's further sources: the synthesizer's flicker, the MASH's noise.
  CurveLook noise_flicker, noise_mash;
};

const ThemeLook& LookOf(PictureTheme theme);

}  // namespace lokr::pictures
