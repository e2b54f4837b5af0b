#pragma once
// The step response's drawing of PlotPicture on a canvas of the layout's size, and what
// the plot drawings share.

#include <cmath>
#include <string>
#include <vector>

#include "engine/design_state.h"
#include "pictures/canvas.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_theme.h"
#include "pictures/plot_curves.h"

namespace lokr::pictures {

void DrawStepPicture(Canvas& c, const PictureLayout& layout, const ThemeLook& look,
                     const DesignState& ds, const std::vector<StepResponsePoint>& points,
                     const std::string& name);

// The plot's background, a line at every 1 to 9 of each decade the axes show (the
// decades stronger) and rows - 1 lines across. `LogAxes` has `plot`, `log_from`,
// `log_to`, `X(f_hz)` and `Shows(f_hz)`.
template <typename LogAxes>
void DrawLogGrid(Canvas& c, const ThemeLook& look, double u, const LogAxes& a, int rows) {
  const Box& p = a.plot;
  c.FillRect(p, look.plot);
  const Pen minor{look.minor_grid, 0.6 * u, {}}, major{look.grid, 0.8 * u, {}};
  for (int k = static_cast<int>(std::floor(a.log_from)); k <= std::ceil(a.log_to); ++k) {
    for (int m = 1; m <= 9; ++m) {
      const double f = m * std::pow(10.0, k);
      if (!a.Shows(f)) continue;
      const Point line[] = {{a.X(f), p.top}, {a.X(f), p.bottom}};
      c.Polyline(line, m == 1 ? major : minor, "grid", "");
    }
  }
  for (int k = 1; k < rows; ++k) {
    const double y = p.top + k * p.height() / rows;
    const Point line[] = {{p.left, y}, {p.right, y}};
    c.Polyline(line, major, "grid", "");
  }
}

// Coordinates far outside the picture are held a few picture sizes away, so a curve
// that leaves the plot still leaves it at the right slope.
double HeldCoordinate(double v, double low, double high);

}  // namespace lokr::pictures
