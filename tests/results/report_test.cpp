#include "results/report.h"

#include <gtest/gtest.h>

#include "core/checked_math.h"
#include "results/results_fixtures.h"
#include "results/results_page.h"
#include "screens/screen_failure.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

using testing::WorkedExampleDesign;

constexpr WallTime kMorning{2024, 3, 7, 9, 5, 3, 200};

class ReportTest : public ::testing::Test {
 protected:
  ReportTest() {
    s_.app().ds = WorkedExampleDesign();
    DrawResultsPage(s_.app());  // sets the detector heading the report prints
  }
  std::vector<std::string> Lines(const WallTime& now = kMorning) {
    return SplitLines(ReportText(s_.app(), now));
  }
  static std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
      if (end == std::string::npos) break;
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  DesignState& ds() { return s_.app().ds; }
  ScriptedSession s_;
};

const std::vector<std::string> kWorkedExampleReport = {
    "\x1b"
    "E",
    "     LOKR Version 2.00",
    "          TYPE II 3RD ORDER PLL DESIGN         03-07-2024  09:05:03",
    "                             Analog Sinewave  Det ",
    "",
    "     Loop BW @  (T2T3) =  1000.000  HZ",
    "     BW   @ Unity Gain =  1000.000  HZ",
    "     Lockin  Range  FL =   867.664  HZ",
    "     Lockin  Time   TL =   265.109 uS",
    "     Tracking Range FT =  1864.847  HZ",
    "     Pullin Range   FP =  3653.420  HZ",
    "     Pullin Time    TP =   468.592 uS",
    "     Reference Freq FR =     0.100 MHZ",
    "     Ref. Suppression  =   -80.592 dB",
    "     Noise(N,BW,FR)    =     3.010 dB",
    "     Noise Bandwidth   =  1284.981  HZ",
    "     Noise VCO         =   -31.231 dB",
    "     Phase Margin @ FO =    45.000 Deg",
    "     Gain Margin    LO =    50.919 dB",
    "     Gain Margin    HI =    38.866 dB",
    "     VCO Modulation BW =     1.000 MHZ",
    "     OP Amp 1st Pole   =  1500.000  HZ",
    "     VCO Tuning     KV =     1.000 MHZ/V",
    "     Phase Detector KD =     0.796 Volt/Rad",
    "     Optional Gain  KA =     1.000",
    "     Amp O.L. Gain  KO =     0.100 M",
    "     Freq. Division  N =   100.000",
    "     OP Amp 1st Pole   =  1500.000  HZ ",
    "     Modulation BW     =     1.000 MHZ ",
    "     Damping Factor DF =     0.726",
    "                    F1 =     0.0005 HZ",
    "                    F2 =   407.8431 HZ",
    "                    F3 =  2451.9233 HZ",
    "                    T1 =     3.515 mS ",
    "                    T2 =   390.236 uS",
    "                    T3 =    64.910 uS",
    "                    R1 =  9007.718  Ohms",
    "                    C1 =     0.390 uF",
    "                    R2 =  1000.000  Ohms",
    "                    C2 =     0.065 uF",
    "\f",
};

TEST_F(ReportTest, WorkedExampleLineByLine) {
  s_.app().display_config.FormFeedSetting = 0;
  s_.clock().SetNow(kMorning);
  PrintReport(s_.app());
  EXPECT_EQ(SplitLines(s_.printers().text(1)), kWorkedExampleReport);
}

TEST_F(ReportTest, FormFeedOnlyWhenTheSettingIsZero) {
  s_.app().display_config.FormFeedSetting = 1;
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines.back(), "                    C2 =     0.065 uF");
}

TEST_F(ReportTest, TimeIsRoundedAsOneInstant) {
  const struct {
    WallTime now;
    const char* date;
    const char* time;
  } cases[] = {
      {{2024, 3, 7, 9, 5, 3, 499}, "03-07-2024", "09:05:03"},
      {{2024, 3, 7, 9, 5, 3, 500}, "03-07-2024", "09:05:04"},
      {{2024, 3, 7, 9, 59, 59, 700}, "03-07-2024", "10:00:00"},
      {{2023, 12, 31, 23, 59, 59, 500}, "01-01-2024", "00:00:00"},
      {{2024, 2, 28, 23, 59, 59, 999}, "02-29-2024", "00:00:00"},
      {{2023, 2, 28, 23, 59, 59, 999}, "03-01-2023", "00:00:00"},
  };
  for (const auto& c : cases) {
    const ReportStamp stamp = StampOf(c.now);
    EXPECT_EQ(stamp.date, c.date);
    EXPECT_EQ(stamp.time, c.time);
  }
}

TEST_F(ReportTest, TuningLineChoosesItsUnitOnRadiansPerSecond) {
  const struct {
    float hz_per_volt;
    const char* line;
  } cases[] = {
      {20000, "     VCO Tuning     KV =     0.020 MHZ/V"},
      {10000, "     VCO Tuning     KV = 10000.000  HZ/V"},
      // 100000 rad/s/V is about 15915.5 Hz/V: the first value in MHz/V.
      {15916, "     VCO Tuning     KV =     0.016 MHZ/V"},
      // The quotient is formed in double precision from the single-precision KV.
      {15915, "     VCO Tuning     KV = 15914.999  HZ/V"},
  };
  for (const auto& c : cases) {
    ds().KV = Store(Real{c.hz_per_volt} * 2 * ds().PI);
    EXPECT_EQ(Lines()[22], c.line) << c.hz_per_volt;
  }
}

TEST_F(ReportTest, RangesThatDifferFromThePage) {
  ds().T1 = 0.5f;  // no seconds range on the report
  ds().TP = 2.5f;  // one blank before S
  ds().BV = 50000;
  const std::vector<std::string> lines = Lines();
  EXPECT_EQ(lines[33], "                    T1 =   500.000 mS ");
  EXPECT_EQ(lines[11], "     Pullin Time    TP =     2.500 S");
  EXPECT_EQ(lines[20], "     VCO Modulation BW = 50000.000  HZ");
  EXPECT_EQ(lines[28], "     Modulation BW     = 50000.000  HZ ");
}

TEST_F(ReportTest, HeadingStartsAtItsColumn) {
  ds().DetectorType = 2;
  DrawResultsPage(s_.app());
  EXPECT_EQ(Lines()[3], std::string(27, ' ') + " Analog Triangular  Det ");
}

TEST(ReportHeading, EmptyBeforeAnyHeadingWasSet) {
  ScriptedSession s;
  s.app().ds = WorkedExampleDesign();
  s.app().ds.DetectorType = 7;
  DrawResultsPage(s.app());
  const std::string text = ReportText(s.app(), kMorning);
  EXPECT_NE(text.find("09:05:03\r\n\r\n\r\n     Loop BW"), std::string::npos);
}

TEST(PrintReport, SendsTheBytesToTheFirstPrinter) {
  ScriptedSession s;
  s.clock().SetNow(kMorning);
  s.app().ds = WorkedExampleDesign();
  DrawResultsPage(s.app());
  PrintReport(s.app());
  EXPECT_EQ(s.printers().text(1), ReportText(s.app(), kMorning));
  EXPECT_TRUE(s.printers().bytes(2).empty());
}

TEST(PrintReport, PrinterFailureContinuesAtTheResultsPage) {
  ScriptedSession s;
  s.app().ds = WorkedExampleDesign();
  s.printers().FailWith(error::kOutOfPaper);
  try {
    PrintReport(s.app());
    ADD_FAILURE() << "no failure raised";
  } catch (const ScreenFailure& f) {
    EXPECT_EQ(f.number(), error::kOutOfPaper);
    EXPECT_EQ(f.resume(), ErrorResume::kResults);
  }
}

}  // namespace
}  // namespace lokr
