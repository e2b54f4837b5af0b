// F6 on the charge-pump results page: the tolerance entry, the page's statistics against
// `lokr cp tolerance`, the histograms' bars against the library's run, and the way back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "chargepump/loop_evaluator.h"
#include "cli/run_lokr.h"
#include "cp_screens/cp_screens_fixtures.h"
#include "plots/cp_tolerance_plot.h"
#include "tolerance/tolerance_analysis.h"
#include "tolerance/tolerance_test_values.h"

namespace lokr::testing {
namespace {

using Words = std::vector<std::string>;

Words WordsOf(const std::string& text) {
  std::istringstream in(text);
  Words words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string OverlayText(const GraphicsScreen& g, int row, int column, int length) {
  std::string s;
  for (int c = column; c < column + length; ++c) {
    const TextOverlayCell& cell = g.Overlay(row, c);
    s.push_back(cell.set ? static_cast<char>(cell.ch) : ' ');
  }
  return s;
}

// `lokr cp tolerance ARGS`: the statistics table's rows as words after their labels, and
// the lines that follow the corners' table.
struct CliTolerance {
  std::vector<Words> stats;
  std::string pm_below, failed;
};

CliTolerance RunCliTolerance(const std::string& folder, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"cp", "tolerance"};
  all.insert(all.end(), args.begin(), args.end());
  const LokrResult r = RunLokr(folder, all);
  EXPECT_EQ(r.status, 0) << r.err;
  CliTolerance cli;
  std::istringstream in(r.out);
  std::string line;
  bool table = false;
  while (std::getline(in, line)) {
    if (line.find("design") != std::string::npos) {
      table = true;
    } else if (table && line.empty()) {
      table = false;
    } else if (table) {
      cli.stats.push_back(WordsOf(line.substr(21)));  // labels take 20 columns and a blank
    } else if (line.rfind("Phase margin below", 0) == 0) {
      cli.pm_below = line;
    } else if (line.rfind("Failed trials", 0) == 0) {
      cli.failed = line;
    }
  }
  return cli;
}

void ExpectPageMatches(const GraphicsScreen& g, const CliTolerance& cli) {
  ASSERT_EQ(cli.stats.size(), static_cast<std::size_t>(kCpTolerancePanels));
  for (int i = 0; i < kCpTolerancePanels; ++i) {
    Words column;
    for (int r = 0; r < kCpToleranceTableRows; ++r)
      for (const std::string& w :
           WordsOf(OverlayText(g, kCpToleranceTableRow + r,
                               kCpToleranceFirstFigureColumn + i * kCpToleranceFigureWidth,
                               kCpToleranceFigureWidth)))
        column.push_back(w);
    EXPECT_EQ(column, cli.stats[static_cast<std::size_t>(i)]) << "figure " << i;
  }
  const int c = kCpToleranceSharesColumn, r = kCpToleranceSharesRow, width = 80 - c + 1;
  auto joined = [&](int first, int rows) {
    std::string text;
    for (int k = 0; k < rows; ++k) {
      std::string line = OverlayText(g, first + k, c, width);
      line.erase(line.find_last_not_of(' ') + 1);
      text += (k ? " " : "") + line;
    }
    return text;
  };
  EXPECT_EQ(joined(r, 3), cli.pm_below);
  EXPECT_EQ(joined(r + 3, 2), cli.failed);
}

// The trials the library runs for the test values' loop, for the bars.
ToleranceResult LibraryRun(const ChargePumpDesign& design, const ToleranceSettings& settings) {
  const CpLoopResult loop = MakeCpLoopResult(design);
  const chargepump::LoopEvaluator evaluator(loop.parts, loop.filter);
  return RunToleranceAnalysis(evaluator.Parts(), evaluator, settings);
}

// Each panel's bars: an occupied bin rises to its share of the tallest bar's height (at
// least a pixel), no bar colour above it; an empty bin has none on the baseline.
void ExpectBars(const GraphicsScreen& g, const ToleranceResult& expected) {
  for (int p = 0; p < kCpTolerancePanels; ++p) {
    const FigureStats& s = expected.stats[static_cast<std::size_t>(p)];
    const int tallest = *std::max_element(s.histogram.begin(), s.histogram.end());
    const int top = kCpTolerancePanelTop[p], base = kCpToleranceBaseline[p];
    const int colour = kCpToleranceBarColour[p];
    for (int b = 0; b < kHistogramBins; ++b) {
      const int x = kCpTolerancePanelLeft[p] + b * kCpToleranceBinPixels;
      auto lit = [&](int y) {
        for (int dx = 0; dx < kCpToleranceBinPixels - 1; ++dx)
          if (g.GetPixel(x + dx, y) == colour) return true;
        return false;
      };
      if (s.histogram[b] == 0) {
        EXPECT_FALSE(lit(base)) << p << " bin " << b;
        continue;
      }
      const double share = static_cast<double>(s.histogram[b]) / tallest;
      const int height = std::max(1, static_cast<int>(std::lround(share * (base - top - 4))));
      EXPECT_TRUE(lit(base - height + 1)) << p << " bin " << b;
      EXPECT_FALSE(lit(base - height)) << p << " bin " << b;
    }
  }
}

TEST(CpTolerance, TestValuesGiveTheCommandLinesStatisticsAndTheLibrarysBars) {
  const struct {
    int filter_key;
    int targets;
    std::vector<std::string> args;
  } kCases[] = {
      {key::kEnter, 4, {}},  // passive order 3
      {'1', 3, {"--order", "2", "--gamma", "1.136", "--fc", "60.6k"}},
  };
  for (const auto& c : kCases) {
    ScriptedSession s;
    s.script().Keys({key::kF4, 'N'});
    for (int i = 0; i < 5; ++i) s.script().Keys({key::kF1, key::kEnter});
    s.script().Key(c.filter_key);
    for (int i = 0; i < c.targets + 1; ++i) s.script().Keys({key::kF1, key::kEnter});
    s.script().Keys({key::kEnter, key::kF6});
    for (int field = 0; field < 7; ++field) s.script().Keys({key::kF1, key::kEnter});
    const CliTolerance cli = RunCliTolerance(s.folder().string(), c.args);
    const bool order2 = c.filter_key == '1';
    s.script().Then([&](const Display& d) {
      ASSERT_TRUE(d.graphics_mode());
      const GraphicsScreen& g = d.graphics;
      EXPECT_EQ(OverlayText(g, 2, 14, 60),
                "R 1%  C 5%  Kvco 20%  Icp 0%   10000 Trials  Seed 1  Uniform");
      ExpectPageMatches(g, cli);
      ExpectBars(g, LibraryRun(*s.app().charge_pump, kToleranceTestValues));
      EXPECT_EQ(OverlayText(g, 5, 57, 19), order2 ? "An order-2 loop has" : std::string(19, ' '));
    });
    s.script().Key('P').Key(key::kEnter).Then([](const Display& d) {
      EXPECT_FALSE(d.graphics_mode());
      EXPECT_EQ(d.text.Text(23, 56, 14), " F6 Tolerances");
      EXPECT_EQ(d.text.Text(24, 56, 17), " F7 Noise F8 Lock");
      EXPECT_EQ(d.text.Text(25, 57, 6), " Quit ");
    });
    s.Run();
    EXPECT_TRUE(std::filesystem::exists(s.folder() / "LOKR-tolerance.svg"));
    EXPECT_TRUE(std::filesystem::exists(s.folder() / "LOKR-tolerance.png"));
  }
}

TEST(CpTolerance, TypedValuesAreTheCommandLinesOptionsAndRefusalsBeep) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kF6});
  const char* const typed[] = {"100", "2",   "0", "10", "5",
                               "1.5", "500", "7", "3",  "2"};  // 100 %, 1.5 and 3 refused
  for (const char* t : typed) s.script().Text(t);
  const CliTolerance cli = RunCliTolerance(
      s.folder().string(), {"--r-tol", "2", "--c-tol", "0", "--kv-tol", "10", "--icp-tol", "5",
                            "--trials", "500", "--seed", "7", "--spread", "gaussian"});
  s.script().Then([&](const Display& d) {
    EXPECT_EQ(s.script().beeps(), 3);
    EXPECT_EQ(OverlayText(d.graphics, 2, 14, 59),
              "R 2%  C 0%  Kvco 10%  Icp 5%   500 Trials  Seed 7  Gaussian");
    ExpectPageMatches(d.graphics, cli);
  });
  s.Run();
}

TEST(CpTolerance, EscOnTheEntryGoesBackToTheResultsPage) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kF6, key::kF1, key::kEnter, key::kEsc});
  s.Run();
  EXPECT_FALSE(s.display().graphics_mode());
  EXPECT_EQ(s.text().Text(17, 57, 15), " Select Option ");
}

TEST(CpTolerance, HelpOnTheCandidatesAndTheEntryShowsTheirPages) {
  const struct {
    std::vector<int> keys;  // from the components screen
    const char* first_line;
  } kCases[] = {
      {{'E', 'H'}, "1 to 6 choose the series (E6 .. E192): each R"},
      {{key::kEnter, key::kF6, 'H'}, "The tolerance of every resistor of the"},
  };
  for (const auto& c : kCases) {
    ScriptedSession s;
    ScriptTestDesign(s);
    for (int k : c.keys) s.script().Key(k);
    s.script().Then([&](const Display& d) {
      EXPECT_EQ(d.text.Text(15, 16, static_cast<int>(std::string(c.first_line).size())),
                c.first_line);
      EXPECT_EQ(d.text.Text(23, 31, 19), " <CR> TO EXIT HELP ");
    });
    s.Run();
  }
}

}  // namespace
}  // namespace lokr::testing
