/*
 * Turns one finished lock run into its graphics page, its figure texts and the chart behind a
 * saved picture. DrawCpLockPlot splits the samples into parallel arrays of time, frequency error
 * and phase error, fits a Panel to each error and has DrawPanel trace it; the same Panel then
 * supplies the edge values printed beside the plot. CpLockTextsOf words the figures for the page,
 * while CpLockChart copies the raw samples and words its caption with the pictures' own formatter.
 * Nothing is kept between calls.
 */
#include "plots/cp_lock_plot.h"

#include <algorithm>
#include <cmath>

#include "core/version.h"
#include "lock/frequency_jump.h"
#include "pictures/figure_text.h"
#include "plots/plot_kit.h"
#include "screens/cp_figure_text.h"

namespace lokr {

namespace {

using plot::DottedLine;
using plot::PixelRound;
using plot::PlotText;

// The two panels share the time axis: the frequency error over the phase error.
constexpr int kLeft = 80, kRight = 560;
struct Panel {
  int top, bottom;
  double low, high;  // the values at the bottom and top edges
  // Pixels grow downwards, so the value is taken off the bottom: on a panel from 35 to 175 with a
  // range of -1 to 1, zero lands at 175 - 1 * 140 / 2 = 105. It divides by high - low, which
  // PanelFor keeps above zero.
  double Y(double v) const { return bottom - (v - low) * (bottom - top) / (high - low); }
};

// A range round zero holding every value and the band, a little room above and below.
Panel PanelFor(int top, int bottom, const std::vector<double>& values, double band) {
  double low = -band, high = band;
  for (const double v : values) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // Five percent of the span at each end: samples inside a band of 100 give -100 to 100, a room of
  // 10 and a panel from -110 to 110.
  const double room = (high - low) * 0.05;
  // With no band and every value zero the span is empty and Y would divide by zero, so a range of
  // -1 to 1 stands in. The negated test also sends a NaN span here.
  if (!(high - low > 0)) return {top, bottom, -1, 1};
  return {top, bottom, low - room, high + room};
}

// Linear in time, so half of t_end_s falls at 80 + 0.5 * 480 = 320. The end time must not be zero.
double TimeX(double t_s, double t_end_s) { return kLeft + t_s / t_end_s * (kRight - kLeft); }

void DrawPanel(const App& app, GraphicsScreen& g, const Panel& p, const std::vector<double>& t,
               const std::vector<double>& v, double t_end, double band, int colour) {
  g.SetClip(kLeft, p.top, kRight, p.bottom, plot::PlotBackgroundColour(app), 7);
  const int grid = plot::PlotGridColour(app);
  for (int k = 1; k < 10; ++k) {
    const int x = kLeft + k * (kRight - kLeft) / 10;
    DottedLine(g, x, p.top, x, p.bottom, grid);
  }
  // PanelFor starts from the band on both sides of zero, so this line lies within the panel.
  const int zero = PixelRound(p.Y(0));
  DottedLine(g, kLeft, zero, kRight, zero, grid);
  // A missing phase tolerance arrives as 0; its two edges would only cover the zero line, so they
  // are left out.
  if (band > 0)
    for (const double edge : {-band, band}) {
      const int y = PixelRound(p.Y(edge));
      g.Line(kLeft, y, kRight, y, kCpLockBandColour);
    }
  // Starting at the second sample makes a segment from each neighbouring pair; an empty or
  // single-sample run draws no trace. v must be as long as t.
  for (size_t i = 1; i < t.size(); ++i)
    g.Line(PixelRound(TimeX(t[i - 1], t_end)), PixelRound(p.Y(v[i - 1])),
           PixelRound(TimeX(t[i], t_end)), PixelRound(p.Y(v[i])), colour);
}

void MarkLockTime(GraphicsScreen& g, const std::optional<double>& lock_time_s, double t_end,
                  int top, int bottom) {
  if (!lock_time_s) return;
  // The trace's own time mapping, so the mark stands at the same x in both panels.
  const int x = PixelRound(TimeX(*lock_time_s, t_end));
  g.PatternLine(x, top, x, bottom, kCpLockTimeColour, 0xF0F0);
}

}  // namespace

CpLockTexts CpLockTextsOf(const lock::PumpLockInputs& in, const lock::LockResult& r) {
  // The plan is made here for its fpfd_to, which turns the offset time into degrees as time *
  // frequency * 360: 1 ns at 10 MHz is 3.6 degrees.
  const lock::JumpPlan plan =
      lock::PlanJump(in.parts.N, in.parts.fpfd, in.from_hz, in.to_hz, in.mash_order > 0);
  return {
      r.lock_time_s ? CpEngineeringText(*r.lock_time_s, "s") : "not locked by the end",
      std::to_string(r.cycle_slips),
      CpEngineeringText(r.phase_offset_s, "s") + " (" +
          CpPlainText(r.phase_offset_s * plan.fpfd_to * 360, "deg") + ")",
      CpEngineeringText(r.overshoot_hz, "Hz"),
  };
}

void DrawCpLockPlot(App& app, const lock::PumpLockInputs& in, const lock::LockResult& r) {
  std::vector<double> t, f, phase;
  for (const lock::LockSample& s : r.samples) {
    t.push_back(s.t_s);
    f.push_back(s.frequency_error_hz);
    phase.push_back(s.phase_error_deg);
  }
  // TimeX divides by this, so a run without a positive end time is drawn on a one-second axis.
  const double t_end = r.t_end_s > 0 ? r.t_end_s : 1;
  app.con.SetGraphicsMode();
  GraphicsScreen& g = app.con.graphics();
  const Panel frequency = PanelFor(35, 175, f, in.criteria.tol_hz);
  const Panel degrees = PanelFor(196, 287, phase, in.criteria.tol_deg.value_or(0));
  DrawPanel(app, g, frequency, t, f, t_end, in.criteria.tol_hz, kCpLockFrequencyColour);
  MarkLockTime(g, r.lock_time_s, t_end, frequency.top, frequency.bottom);
  DrawPanel(app, g, degrees, t, phase, t_end, in.criteria.tol_deg.value_or(0), kCpLockPhaseColour);
  MarkLockTime(g, r.lock_time_s, t_end, degrees.top, degrees.bottom);

  PlotText(g, 2, 13, 11, kVersionText);
  PlotText(g, 2, 44, 11, "CHARGE-PUMP LOCK TIME");
  PlotText(g, 3, 1, kCpLockFrequencyColour, "FREQ ERR");
  PlotText(g, 4, 1, 15, CpEngineeringText(frequency.high, "Hz"));
  PlotText(g, 12, 1, 15, CpEngineeringText(frequency.low, "Hz"));
  PlotText(g, 15, 1, kCpLockPhaseColour, "PHASE ERR");
  PlotText(g, 16, 1, 15, CpPlainText(degrees.high, "deg"));
  PlotText(g, 20, 1, 15, CpPlainText(degrees.low, "deg"));
  PlotText(g, 22, 10, 11, "0 s");
  const std::string end = CpEngineeringText(t_end, "s");
  // The start moves left with the length so that the last character stays in column 70: a text of
  // 5 characters begins at 66.
  PlotText(g, 22, 71 - static_cast<int>(end.size()), 11, end);
  PlotText(g, 3, 72, kCpLockBandColour, "BAND");
  PlotText(g, 4, 72, 15, CpEngineeringText(in.criteria.tol_hz, "Hz"));
  PlotText(g, 6, 72, kCpLockTimeColour, "LOCKED");

  const CpLockTexts texts = CpLockTextsOf(in, r);
  // The literal is split because a hex escape takes every hex digit after it: written as one, F1
  // would become part of the escape.
  PlotText(g, 23, 1, 13,
           "\x18"
           "F1");
  PlotText(g, 23, 5, 7, "SCRN DUMP   P PICTURE   <CR> FOR RESULTS");
  PlotText(g, 24, 1, 15, "Lock time " + texts.lock_time);
  PlotText(g, 24, 33, 15, "Cycle slips " + texts.cycle_slips);
  PlotText(g, 24, 53, 15, "Overshoot " + texts.overshoot);
  PlotText(g, 25, 1, 15, "Phase offset " + texts.phase_offset);
}

pictures::LockChart CpLockChart(const lock::PumpLockInputs& in, const lock::LockResult& r) {
  pictures::LockChart chart;
  chart.title = "Charge-pump loop lock";
  for (const lock::LockSample& s : r.samples) {
    chart.t_s.push_back(s.t_s);
    chart.frequency_error_hz.push_back(s.frequency_error_hz);
    chart.phase_error_deg.push_back(s.phase_error_deg);
  }
  chart.tol_hz = in.criteria.tol_hz;
  // Passed on as an optional, unlike on the page, where a missing phase tolerance becomes 0.
  chart.tol_deg = in.criteria.tol_deg;
  chart.lock_time_s = r.lock_time_s;
  using pictures::EngineeringText;
  // The bytes C2 B1 are the plus-minus sign in UTF-8. The phase offset is given in seconds alone
  // here, without the degrees that CpLockTextsOf adds.
  chart.caption = {
      {"Target", EngineeringText(r.target_hz, "Hz")},
      {"Lock band", "\xC2\xB1" + EngineeringText(in.criteria.tol_hz, "Hz")},
      {"Lock time", r.lock_time_s ? EngineeringText(*r.lock_time_s, "s") : "not locked"},
      {"Cycle slips", std::to_string(r.cycle_slips)},
      {"Phase offset", EngineeringText(r.phase_offset_s, "s")},
      {"Overshoot", EngineeringText(r.overshoot_hz, "Hz")},
  };
  return chart;
}

}  // namespace lokr
