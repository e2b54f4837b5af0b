// The step response as a picture: the phase error after a frequency step on the left
// scale and after a phase step on the right, over ten units of WN*t, as on the screen.

#include <cmath>
#include <cstdio>

#include "core/failure.h"
#include "pictures/active_charts.h"
#include "pictures/figure_text.h"
#include "pictures/plot_drawing.h"

namespace lokr::pictures {

namespace {

// The screen's scales: -0.4 .. 0.8 on the left, -0.8 .. 1.6 on the right, twelve grid
// rows, labels every second row; ten units of WN*t across.
constexpr double kLeftTop = 0.8, kLeftSpan = 1.2;
constexpr double kRightTop = 1.6, kRightSpan = 2.4;
constexpr int kRows = 12;
constexpr int kUnits = 10;

std::string ScaleText(double v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", std::fabs(v) < 1e-9 ? 0.0 : v);
  return text;
}

}  // namespace

void DrawStepPicture(Canvas& c, const PictureLayout& l, const ThemeLook& look,
                     const DesignState& ds, const std::vector<StepResponsePoint>& points,
                     const std::string& name) {
  if (ds.DegPerRad == 0) Fail(error::kDivisionByZero);
  const double u = l.u;
  const Box& p = l.plot;
  const auto x_of = [&](double t) { return p.left + t / kUnits * p.width(); };
  const auto left_y = [&](double v) { return p.top + (kLeftTop - v) / kLeftSpan * p.height(); };
  const auto right_y = [&](double v) { return p.top + (kRightTop - v) / kRightSpan * p.height(); };

  DrawTitle(c, l, look, name + " \xE2\x80\x94 Step response (3rd order, 2nd-order approximation)");
  c.FillRect(p, look.plot);
  const Pen grid{look.grid, 0.8 * u, {}};
  for (int k = 1; k < kUnits; ++k) {
    const Point line[] = {{x_of(k), p.top}, {x_of(k), p.bottom}};
    c.Polyline(line, grid, "grid", "");
  }
  for (int k = 1; k < kRows; ++k) {
    const double y = p.top + k * p.height() / kRows;
    const Point line[] = {{p.left, y}, {p.right, y}};
    c.Polyline(line, grid, "grid", "");
  }
  const Point zero[] = {{p.left, left_y(0)}, {p.right, left_y(0)}};
  c.Polyline(zero, {look.frame, 1.0 * u, {}}, "grid", "zero");

  for (int k = 0; k <= kRows; k += 2) {
    const double y = p.top + k * p.height() / kRows + 3.5 * u;
    c.Text({p.left - 6 * u, y}, ScaleText(kLeftTop - k * kLeftSpan / kRows), l.label, look.text,
           Anchor::kEnd);
    c.Text({p.right + 6 * u, y}, ScaleText(kRightTop - k * kRightSpan / kRows), l.label, look.text,
           Anchor::kStart);
  }
  for (int k = 0; k <= kUnits; k += 2)
    c.Text({x_of(k), p.bottom + 15 * u}, std::to_string(k), l.label, look.text, Anchor::kMiddle);
  // UTF-8: theta, Delta, omega, middle dot.
  c.Text({p.left - 40 * u, p.top - 10 * u},
         "\xCE\xB8"
         "e / (\xCE\x94\xCF\x89/\xCF\x89n)",
         l.label, look.text, Anchor::kStart);
  c.Text({p.right + 44 * u, p.top - 10 * u},
         "\xCE\xB8"
         "e / \xCE\x94\xCE\xB8",
         l.label, look.text, Anchor::kEnd);
  c.Text({(p.left + p.right) / 2, p.bottom + 32 * u}, "\xCF\x89n\xC2\xB7t", l.label, look.muted,
         Anchor::kMiddle);

  // The formula gives degrees; the scales are in radians per unit step.
  std::vector<Point> frequency_step, phase_step;
  const double low = -5 * l.height, high = 6 * l.height;
  for (size_t i = 0; i < points.size(); ++i) {
    const double t = static_cast<double>(i) / kStepPointsPerUnit;
    const double a = points[i].frequency_step / double{ds.DegPerRad};
    const double b = points[i].phase_step / double{ds.DegPerRad};
    frequency_step.push_back({x_of(t), HeldCoordinate(left_y(a), low, high)});
    phase_step.push_back({x_of(t), HeldCoordinate(right_y(b), low, high)});
  }
  c.BeginClip(p);
  c.Polyline(frequency_step, PenFor(l, look.frequency_step), "curve", "frequency-step");
  c.Polyline(phase_step, PenFor(l, look.phase_step), "curve", "phase-step");
  c.EndClip();
  c.StrokeRect(p, {look.frame, 1.0 * u, {}});

  const std::vector<LegendEntry> legend = {
      {&look.frequency_step, "Frequency step (left)"},
      {&look.phase_step, "Phase step (right)"},
  };
  std::vector<CaptionLine> caption = {
      {"Damping factor", FixedText("###.###", ds.DF)},
      {"Natural freq. \xCF\x89n", EngineeringText(ds.WN, "rad/s")},
      {"Lock-in time TL", EngineeringText(ds.TL, "s")},
  };
  for (const auto& part : {LoopFigures(ds), ComponentFigures(ds)})
    caption.insert(caption.end(), part.begin(), part.end());
  DrawSidePanel(c, l, look, legend, caption);
}

}  // namespace lokr::pictures
