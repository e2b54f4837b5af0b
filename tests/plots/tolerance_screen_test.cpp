// The tolerance screen from the option menu (F6), through the whole program.

#include <gtest/gtest.h>

#include <string>

#include "engine/active_loop.h"
#include "platform/key_code.h"
#include "platform/stop_request.h"
#include "plots/tolerance_plot.h"
#include "printout/dump_stream.h"
#include "results/results_fixtures.h"
#include "support/scripted_session.h"
#include "tolerance/tolerance_analysis.h"
#include "tolerance/tolerance_test_values.h"

namespace lokr {
namespace {

std::string OverlayText(const GraphicsScreen& g, int row, int column, int length) {
  std::string s;
  for (int c = column; c < column + length; ++c) {
    const TextOverlayCell& cell = g.Overlay(row, c);
    s.push_back(cell.set ? static_cast<char>(cell.ch) : ' ');
  }
  return s;
}

// The test values of the entry: 1 % R, 5 % C, 20 % KV, 0 % KD, 10000 trials, seed 1,
// uniform.
ToleranceSettings TestValues() { return kToleranceTestValues; }

class ToleranceScreen : public ::testing::Test {
 protected:
  ToleranceScreen() { s_.app().ds = testing::WorkedExampleDesign(); }
  void F6WithTestValues() {
    s_.script().Key(key::kF6);
    for (int field = 0; field < 7; ++field) s_.script().Key(key::kF1).Key(key::kEnter);
  }
  void Run() { testing::RunChainFrom(s_.app(), ScreenId::kResults); }
  ScriptedSession s_;
};

TEST_F(ToleranceScreen, TestValuesDrawTheHistogramsAndTheFigures) {
  const ActiveLoopFigures loop(s_.app().ds);
  const ToleranceResult expected = RunToleranceAnalysis(loop.Parts(), loop, TestValues());
  const testing::ScreenRecorder recorder(s_);
  F6WithTestValues();
  s_.script().Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    const GraphicsScreen& g = d.graphics;
    EXPECT_EQ(OverlayText(g, 2, 52, 18), "TOLERANCE ANALYSIS");
    EXPECT_EQ(OverlayText(g, 3, 12, 57),
              "R 1%  C 5%  KV 20%  KD 0%   10000 Trials  Seed 1  Uniform");
    // The phase margin's row: its spread, and the corners that do not bound it.
    const FigureStats& pm = expected.stats[Index(Figure::kPhaseMargin)];
    const CornerRange& pm_corners = expected.corner_ranges[Index(Figure::kPhaseMargin)];
    std::string row = FigureCell(expected.nominal[Index(Figure::kPhaseMargin)]);
    for (double v : {pm.min, pm.max, pm.mean, pm.sd, pm.p1, pm.p99, pm_corners.min, pm_corners.max})
      row += ' ' + FigureCell(v);
    EXPECT_EQ(OverlayText(g, 18, 1, 80), "PM  Deg " + row + (pm_corners.peaks_inside ? "*" : " "));
    const FigureStats& fo = expected.stats[Index(Figure::kUnityGain)];
    EXPECT_EQ(OverlayText(g, 17, 17, 7), FigureCell(fo.min));
    EXPECT_EQ(OverlayText(g, 17, 41, 7), FigureCell(fo.sd));
    EXPECT_EQ(OverlayText(g, 24, 1, 21), "Failed trials: 0.00 %");
    // Every occupied bin has its bar on the baseline, every empty one none; the frame
    // is light grey.
    const int bar_colours[2] = {14, 10};
    const Figure figures[2] = {Figure::kUnityGain, Figure::kPhaseMargin};
    for (int p = 0; p < 2; ++p) {
      const FigureStats& s = expected.stats[Index(figures[p])];
      const int left = kTolerancePanelLeft[p];
      EXPECT_EQ(g.GetPixel(left - 1, 59), 7);
      for (int b = 0; b < kHistogramBins; ++b) {
        const int x = left + b * kToleranceBinPixels + 2;
        // Bars are 5 pixels wide: one of two neighbouring columns is clear of a marker.
        const bool lit = g.GetPixel(x, kToleranceBaseline) == bar_colours[p] ||
                         g.GetPixel(x + 1, kToleranceBaseline) == bar_colours[p];
        EXPECT_EQ(lit, s.histogram[b] > 0) << p << " bin " << b;
      }
    }
  });
  s_.script().Key(key::kEnter).Then([](const Display& d) {
    EXPECT_FALSE(d.graphics_mode());
    EXPECT_EQ(d.text.Text(4, 14, 20), "Loop BW  (T2,T3)  = ");
    EXPECT_EQ(d.text.Text(17, 57, 15), " Select Option ");
    EXPECT_EQ(d.text.Text(23, 56, 14), " F6 Tolerances");
  });
  Run();
  // Shown while the trials ran.
  EXPECT_TRUE(recorder.Showed(16, 12, "Working: 10000 trials ..."));
}

TEST_F(ToleranceScreen, TypedValuesFollowTheLineEditorsRules) {
  const struct {
    const char* refused;  // Enter on it beeps and blanks the field
    const char* taken;
  } fields[] = {
      {"100", "0"},       // R: below 100 %, zero taken
      {"-1", "0"},        // C
      {"-", "0"},         // KV: a lone sign is no number
      {"", "0"},          // KD: nothing typed is not a zero
      {"1.5", "50"},      // trials: whole numbers only
      {"10000000", "7"},  // seed: up to 9999999
      {"3", "2"},         // spread
  };
  s_.script().Key(key::kF6);
  for (const auto& f : fields) {
    s_.script().Text(f.refused).Text(f.taken);
  }
  s_.script().Then([&](const Display& d) {
    EXPECT_EQ(s_.script().beeps(), 7);
    EXPECT_EQ(OverlayText(d.graphics, 3, 12, 54),
              "R 0%  C 0%  KV 0%  KD 0%   50 Trials  Seed 7  Gaussian");
    // No tolerance: no spread, every trial the design itself.
    const ActiveLoopFigures loop(s_.app().ds);
    const ToleranceResult nominal = RunToleranceAnalysis(loop.Parts(), loop, ToleranceSettings{});
    const std::string fo = FigureCell(nominal.nominal[Index(Figure::kUnityGain)]);
    EXPECT_EQ(OverlayText(d.graphics, 17, 9, 23), fo + ' ' + fo + ' ' + fo);
    EXPECT_EQ(OverlayText(d.graphics, 17, 41, 7), FigureCell(0));
    EXPECT_EQ(OverlayText(d.graphics, 23, 1, 9), "Corners 1");
  });
  Run();
}

TEST_F(ToleranceScreen, EscOnTheEntryGoesBackToTheResultsPage) {
  s_.script()
      .Key(key::kF6)
      .Key(key::kF1)
      .Key(key::kEnter)
      .Key(key::kEsc)
      .Then([](const Display& d) {
        EXPECT_FALSE(d.graphics_mode());
        EXPECT_EQ(d.text.Text(17, 57, 15), " Select Option ");
      });
  Run();
}

TEST_F(ToleranceScreen, HelpShowsItsPageAndTheEntryGoesOn) {
  TextScreen before;
  s_.script().Key(key::kF6).Then([&](const Display& d) {
    before = d.text;
    EXPECT_EQ(d.text.Text(4, 30, 20), " TOLERANCE ANALYSIS ");
    EXPECT_EQ(d.text.Text(7, 12, 32), "Resistor Tolerance R1, R2   in %");
  });
  s_.script().Key('h').Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(10, 13, 45), "Tolerances in percent: R for R1 and R2, C for");
  });
  s_.script().Key(key::kEnter).Then([&](const Display& d) {
    for (int r = 1; r <= kTextRows; ++r) EXPECT_EQ(d.text.RowText(r), before.RowText(r));
  });
  Run();
}

// A million trials take seconds. With the input gone during the run, or a stop asked for
// from outside (SIGTERM), the program ends at once, as it would at the next key: the
// trials end and the tolerance page is never drawn.
class MillionTrials : public ToleranceScreen {
 protected:
  void F6WithAMillionTrials() {
    s_.script().Key(key::kF6);
    for (int field = 0; field < 4; ++field) s_.script().Key(key::kF1).Key(key::kEnter);
    s_.script().Text("1000000");
    for (int field = 5; field < 7; ++field) s_.script().Key(key::kF1).Key(key::kEnter);
  }
};

TEST_F(MillionTrials, InputEndingDuringTheTrialsEndsTheProgram) {
  F6WithAMillionTrials();
  Run();
  EXPECT_FALSE(s_.display().graphics_mode());
  EXPECT_EQ(s_.text().Text(16, 12, 27), "Working: 1000000 trials ...");
}

TEST_F(MillionTrials, AStopRequestDuringTheTrialsEndsTheProgram) {
  // Asks for the stop once the trials are under way, and notes any graphics page shown.
  class StopWhileWorking : public FrontEnd {
   public:
    explicit StopWhileWorking(ScriptedFrontEnd& next) : next_(next) {}
    void Present(const Display& d) override {
      if (d.graphics_mode()) graphics_shown = true;
      if (!d.graphics_mode() && d.text.Text(16, 12, 8) == "Working:") RequestStop();
      next_.Present(d);
    }
    InputStatus Pump(KeyBuffer& keys, std::chrono::milliseconds wait) override {
      return next_.Pump(keys, wait);
    }
    void Beep() override { next_.Beep(); }
    bool graphics_shown = false;

   private:
    ScriptedFrontEnd& next_;
  } front_end(s_.script());
  s_.platform().front_end = &front_end;
  F6WithAMillionTrials();
  s_.script().Key(key::kEnter).Key(key::kEsc);  // keys that would follow the page
  Run();
  EXPECT_TRUE(StopRequested());
  ClearStopRequest();
  EXPECT_FALSE(front_end.graphics_shown);
  EXPECT_FALSE(s_.script().finished());
}

TEST_F(ToleranceScreen, ShiftF1DumpsThePageAndBeeps) {
  std::vector<uint8_t> stream;
  F6WithTestValues();
  s_.script()
      .Then(
          [&](const Display& d) { stream = BuildDumpStream(s_.app().display_config, d.graphics); })
      .Key(key::kShiftF1)
      .Then([&](const Display& d) {
        EXPECT_TRUE(d.graphics_mode());
        EXPECT_EQ(s_.script().beeps(), 1);
        EXPECT_EQ(s_.printers().bytes(1), stream);
      });
  Run();
}

}  // namespace
}  // namespace lokr
