/*
 * Checks the page DrawResultsPage paints: the whole screen against a golden file, single values
 * with their units and places, and the detector heading. Draw puts a design into the fixture's
 * session, paints it and returns the screen. The value cases come from a table, each changing one
 * figure of the worked example. The heading is also kept in the App from one drawing to the next,
 * which is why some tests draw twice in the same session.
 */
#include "results/results_page.h"

#include <gtest/gtest.h>

#include "results/results_fixtures.h"
#include "support/golden_screen.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

using testing::WorkedExampleDesign;

class ResultsPageTest : public ::testing::Test {
 protected:
  // Returns a reference to the session's live screen, not a copy, so the next Draw changes what an
  // earlier result shows. The figures are drawn as they stand in ds.
  const TextScreen& Draw(const DesignState& ds) {
    s_.app().ds = ds;
    DrawResultsPage(s_.app());
    return s_.platform().display.text;
  }
  ScriptedSession s_;
};

TEST_F(ResultsPageTest, WorkedExampleMatchesTheGoldenScreen) {
  const TextScreen& t = Draw(WorkedExampleDesign());
  EXPECT_EQ(testing::CompareWithGolden(t, "results_page.txt"), "");
  EXPECT_EQ(s_.app().detector_heading, " Analog Sinewave  Det ");
  EXPECT_EQ(s_.app().detector_heading_column, 29);
}

// One value line: the figure set, the row and column where its value starts, the text.
struct ValueCase {
  // Becomes part of the gtest test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // A plain function pointer is enough, since the lambdas in the table capture nothing.
  void (*set)(DesignState&);
  int row, column;
  const char* shown;
};

// The cases sit on or near the limits where the unit changes. 99999.99f is really 99999.9921875 in
// single precision, hence 99999.992 on the page. T1 changes to seconds at 0.1, while T2 stays in
// milliseconds even at 200 seconds; 200000.000 is then one character too wide for its field and is
// printed in full behind a percent sign.
const ValueCase kValueCases[] = {
    {"BandwidthAtThresholdInMegahertz", [](DesignState& d) { d.BWT = 100000; }, 4, 34,
     "    0.100 MHZ"},
    {"BandwidthJustBelowInHertz", [](DesignState& d) { d.BWT = 99999.99f; }, 4, 34,
     "99999.992  HZ"},
    {"LockInTimeMicroseconds", [](DesignState& d) { d.TL = 0.0005f; }, 7, 34, "  500.000 uS"},
    {"LockInTimeMilliseconds", [](DesignState& d) { d.TL = 0.5f; }, 7, 34, "  500.000 mS"},
    {"LockInTimeOneSecond", [](DesignState& d) { d.TL = 1; }, 7, 34, "    1.000  S"},
    {"PullInTimeKiloseconds", [](DesignState& d) { d.TP = 1000; }, 10, 34, "    1.000 KS"},
    {"PullInTimeSeconds", [](DesignState& d) { d.TP = 2.5f; }, 10, 34, "    2.500  S"},
    {"PullInTimeThousandthIsMilliseconds", [](DesignState& d) { d.TP = 0.001f; }, 10, 34,
     "    1.000 mS"},
    {"PullInTimeMicroseconds", [](DesignState& d) { d.TP = 0.0001f; }, 10, 34, "  100.000 uS"},
    {"PhaseMarginPicture", [](DesignState& d) { d.PMFO = 45; }, 15, 34, "   45.000 Deg"},
    {"NegativeGainMargin", [](DesignState& d) { d.GML = -3; }, 16, 34, "   -3.000 dB "},
    {"GainOfOne", [](DesignState& d) { d.KA = 1; }, 18, 34, "    1.000   "},
    {"LargeGainInMillions", [](DesignState& d) { d.KA = 2000000; }, 18, 34, "    2.000 M "},
    {"CornerHertzFourDecimals", [](DesignState& d) { d.F1 = 1.5f; }, 4, 55, "    1.5000 HZ"},
    {"CornerMegahertz", [](DesignState& d) { d.F3 = 250000; }, 6, 55, "    0.250 MHZ"},
    {"T1TenthOfASecondInSeconds", [](DesignState& d) { d.T1 = 0.1f; }, 8, 55, "    0.100  S"},
    {"T1Milliseconds", [](DesignState& d) { d.T1 = 0.05f; }, 8, 55, "   50.000 mS"},
    {"T2HalfSecondInMilliseconds", [](DesignState& d) { d.T2 = 0.5f; }, 9, 55, "  500.000 mS"},
    {"T2LargeOverflowsMilliseconds", [](DesignState& d) { d.T2 = 200; }, 9, 55, "%200000.000 mS"},
    {"T3Microseconds", [](DesignState& d) { d.T3 = 0.000065f; }, 10, 55, "   65.000 uS"},
    {"ResistanceAtThresholdInMegohms", [](DesignState& d) { d.R1 = 100000; }, 12, 55,
     "    0.100MOhms"},
    {"ResistanceInOhms", [](DesignState& d) { d.R2 = 4700; }, 14, 55, " 4700.000 Ohms"},
    {"CapacitanceMicrofarads", [](DesignState& d) { d.C1 = 22.0E-9f; }, 13, 55, "    0.022 uF"},
    {"CapacitancePicofarads", [](DesignState& d) { d.C2 = 4.7E-9f; }, 15, 55, " 4700.000 pF"},
};

// gtest shows a case by its name and the text it expects.
void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.shown << "\" at (" << c.row << ", " << c.column << ")";
}

// Deriving from the fixture gives the parameterised tests the same Draw and session.
class ResultsPageValues : public ResultsPageTest,
                          public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ResultsPageValues, ChoosesTheUnitOnTheUnscaledValue) {
  const ValueCase& c = GetParam();
  DesignState ds = WorkedExampleDesign();
  // Applied after the example is complete, so exactly one figure differs from it and is not
  // computed over again.
  c.set(ds);
  const TextScreen& t = Draw(ds);
  const std::string shown = c.shown;
  EXPECT_EQ(t.Text(c.row, c.column, static_cast<int>(shown.size())), shown);
  // The colours are checked at the first cell of the value, even where that cell is a blank.
  EXPECT_EQ(t.At(c.row, c.column).fg, 15);
  EXPECT_EQ(t.At(c.row, c.column).bg, 3);
}

INSTANTIATE_TEST_SUITE_P(Lines, ResultsPageValues, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& p) {
                           return std::string(p.param.name);
                         });

// The columns centre each heading on 80 columns: 24 characters start at 28, 26 at 27 and 20 at 30.
TEST_F(ResultsPageTest, HeadingFollowsTheDetectorType) {
  const struct {
    float type;
    int column;
    const char* heading;
  } cases[] = {{2, 28, " Analog Triangular  Det "},
               {4, 27, " EX-OR Sequential P/F Det "},
               {6, 30, " Tri-State P/F  Det "}};
  for (const auto& c : cases) {
    DesignState ds = WorkedExampleDesign();
    ds.DetectorType = c.type;
    const TextScreen& t = Draw(ds);
    const std::string heading = c.heading;
    EXPECT_EQ(t.Text(2, c.column, static_cast<int>(heading.size())), heading);
    // The heading's leading blank is painted in the heading's colours too.
    EXPECT_EQ(t.At(2, c.column), (Cell{' ', 14, 0}));
    EXPECT_EQ(s_.app().detector_heading_column, c.column);
  }
}

TEST_F(ResultsPageTest, UnknownDetectorTypeKeepsTheLastHeading) {
  DesignState ds = WorkedExampleDesign();
  ds.DetectorType = 5;
  Draw(ds);
  // 2.5 must count as unknown; rounded down to 2 it would bring up the Analog Triangular heading
  // instead of keeping the one from type 5.
  ds.DetectorType = 2.5f;
  const TextScreen& t = Draw(ds);
  EXPECT_EQ(s_.app().detector_heading, " JK M-S Flip Flop P/F Det ");
  EXPECT_EQ(t.Text(2, 27, 26), " JK M-S Flip Flop P/F Det ");
}

TEST_F(ResultsPageTest, NoHeadingBeforeAnyDetectorLeavesTheFrame) {
  DesignState ds = WorkedExampleDesign();
  ds.DetectorType = 0;
  const TextScreen& t = Draw(ds);
  EXPECT_TRUE(s_.app().detector_heading.empty());
  // Columns 10 to 70 take in the place of every heading tested above, so a stray blank or a change
  // of colour there would be noticed.
  for (int col = 10; col <= 70; ++col) EXPECT_EQ(t.At(2, col), (Cell{205, 15, 0}));
  EXPECT_EQ(t.Text(4, 14, 20), "Loop BW  (T2,T3)  = ");
}

}  // namespace
}  // namespace lokr
