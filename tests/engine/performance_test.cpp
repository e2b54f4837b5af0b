#include "engine/performance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/failure.h"
#include "engine/engine_fixtures.h"

namespace lokr {
namespace {

using testing::AnalysisExample;
using testing::SynthesisExampleDesign;

struct Quoted {
  const char* name;
  double value;
  double expected;
  double tolerance;  // half a unit of the last quoted digit
};

void ExpectAll(std::initializer_list<Quoted> cases) {
  for (const Quoted& q : cases) EXPECT_NEAR(q.value, q.expected, q.tolerance) << q.name;
}

int FailureOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const Failure& f) {
    return f.number();
  }
  return 0;
}

TEST(AnalyzeDesign, WorkedExample) {
  DesignState ds = AnalysisExample();
  AnalyzeDesign(ds);
  ExpectAll({
      {"K", ds.K, 100000, 0.5},
      {"T1 ms", ds.T1 * 1e3, 1, 1e-6},
      {"T2 ms", ds.T2 * 1e3, 0.1, 1e-7},
      {"T3 ms", ds.T3 * 1e3, 0.01, 1e-8},
      {"BWT kHz", ds.BWT * 1e-3, 5.03292, 0.000005},
      {"F1 Hz", ds.F1, 0.0159155, 0.00000005},
      {"F2 kHz", ds.F2 * 1e-3, 1.59155, 0.000005},
      {"F3 kHz", ds.F3 * 1e-3, 15.9155, 0.00005},
      {"GML dB", ds.GML, 20, 0.000005},
      {"WN", ds.WN, 10000, 0.5},
      {"DF", ds.DF, 0.497494, 0.0000005},
  });
  EXPECT_EQ(ds.BW, ds.BWT);
}

TEST(ComputePerformanceFigures, WorkedExample) {
  DesignState ds = AnalysisExample();
  AnalyzeDesign(ds);
  ds.FO = 5000;
  ASSERT_EQ(ComputePerformanceFigures(ds), PerformanceOutcome::kCompleted);
  const double ksq = double{ds.K} * ds.K * ds.T2 / ds.T1;
  ExpectAll({
      {"KL", ds.KL, 1, 0},
      {"WN", ds.WN, 10000, 0.5},
      {"TL ms", ds.TL * 1e3, 0.1, 0.00005},
      {"FL kHz", ds.FL * 1e-3, 1.57579, 0.000005},
      {"KSQ", ksq, 1.0E9, 0.05e9},
      {"WN2*2", 2.0 * ds.WN * ds.WN, 2.0E8, 0.05e8},
      {"FP kHz", ds.FP * 1e-3, 6.75237, 0.000005},
      {"TP us", ds.TP * 1e6, 115.45, 0.005},
      {"DF", ds.DF, 0.497494, 0.0000005},
      {"FT kHz", ds.FT * 1e-3, 4.2900, 0.00005},
      {"NBW kHz", ds.NBW * 1e-3, 3.18314, 0.000005},
      {"BWR", ds.BWR, 5000 / 5032.92, 0.00001},
  });
}

TEST(ComputePerformanceFigures, DetectorTypeScalesTheRanges) {
  DesignState one = AnalysisExample();
  AnalyzeDesign(one);
  DesignState six = one;
  six.DetectorType = 6;
  ASSERT_EQ(ComputePerformanceFigures(one), PerformanceOutcome::kCompleted);
  ASSERT_EQ(ComputePerformanceFigures(six), PerformanceOutcome::kCompleted);
  const double two_pi = 2 * kPi;
  EXPECT_EQ(six.KL, static_cast<float>(two_pi));
  EXPECT_NEAR(six.FL / one.FL, two_pi, 2e-6);
  EXPECT_NEAR(six.FP / one.FP, two_pi, 2e-6);
  EXPECT_NEAR(six.FT / one.FT, two_pi, 2e-6);
  EXPECT_NEAR(six.TP / one.TP, std::sqrt(two_pi), 2e-6);
  EXPECT_EQ(six.TL, one.TL);
  EXPECT_EQ(six.DF, one.DF);
  EXPECT_EQ(six.NBW, one.NBW);
}

TEST(ComputePerformanceFigures, DetectorFactorByType) {
  const double factors[] = {1, kPi / 2, kPi, kPi / 2, kPi, 2 * kPi};
  for (int type = 1; type <= 6; ++type) {
    DesignState ds = AnalysisExample();
    ds.DetectorType = static_cast<float>(type);
    AnalyzeDesign(ds);
    ComputePerformanceFigures(ds);
    EXPECT_EQ(ds.KL, static_cast<float>(factors[type - 1])) << type;
  }
  // Anything but the exact values 1 to 6 keeps the factor as it was.
  for (float type : {0.0f, 2.5f, 7.0f}) {
    DesignState ds = AnalysisExample();
    ds.DetectorType = type;
    ds.KL = 0.75f;
    AnalyzeDesign(ds);
    ComputePerformanceFigures(ds);
    EXPECT_EQ(ds.KL, 0.75f) << type;
  }
}

// Figures the warning checks leave alone keep these marks.
void MarkLateFigures(DesignState& ds) {
  ds.FP = ds.TP = ds.FT = ds.NBW = -1;
  ds.DF = -2;
}

TEST(ComputePerformanceFigures, Warning6StopsBeforeThePullInFigures) {
  DesignState ds = AnalysisExample();
  ds.R2 = 200000;  // T2 = 2 ms > T1 = 1 ms
  ds.C2 = 0.05E-9f;
  AnalyzeDesign(ds);
  ds.FO = ds.BWT;
  MarkLateFigures(ds);
  ds.KA = 1;
  EXPECT_EQ(ComputePerformanceFigures(ds), PerformanceOutcome::kWarning6);
  EXPECT_EQ(ds.FP, -1);
  EXPECT_EQ(ds.TP, -1);
  EXPECT_EQ(ds.FT, -1);
  EXPECT_EQ(ds.NBW, -1);
  EXPECT_EQ(ds.DF, -2);
  EXPECT_GT(ds.FL, 0);
  EXPECT_GT(ds.TL, 0);
  EXPECT_NEAR(ds.BWR, 1, 1e-6);
  EXPECT_EQ(ds.KA, 1);
  EXPECT_FALSE(ds.WarningsAcknowledged);

  ds.WarningsAcknowledged = true;
  EXPECT_EQ(ComputePerformanceFigures(ds), PerformanceOutcome::kCompleted);
  EXPECT_GT(ds.NBW, 0);
}

TEST(ComputePerformanceFigures, Warning7WhenLoopGainTimesT2IsBelowTwo) {
  DesignState ds = AnalysisExample();
  ds.KV = 10000;  // K = 10000, K*T2 = 1 < 2
  AnalyzeDesign(ds);
  ds.FO = ds.BWT;
  DesignState acknowledged = ds;
  acknowledged.WarningsAcknowledged = true;
  MarkLateFigures(ds);

  EXPECT_EQ(ComputePerformanceFigures(ds), PerformanceOutcome::kWarning7);
  EXPECT_EQ(ds.FP, -1);
  EXPECT_EQ(ds.NBW, -1);
  EXPECT_EQ(ds.DF, -2);
  EXPECT_EQ(ds.KA, 1);
  EXPECT_FALSE(ds.WarningsAcknowledged);

  // Enter in the box: acknowledged, the figures are completed.
  ds.WarningsAcknowledged = true;
  FinishPerformanceFigures(ds);
  EXPECT_EQ(ComputePerformanceFigures(acknowledged), PerformanceOutcome::kCompleted);
  EXPECT_EQ(ds.FP, acknowledged.FP);
  EXPECT_EQ(ds.TP, acknowledged.TP);
  EXPECT_EQ(ds.DF, acknowledged.DF);
  EXPECT_EQ(ds.FT, acknowledged.FT);
  EXPECT_EQ(ds.NBW, acknowledged.NBW);
  // The pull-in range stays real although 2*WN^2 > KSQ.
  EXPECT_GT(ds.FP, 0);
  EXPECT_TRUE(std::isfinite(ds.TP));
}

TEST(PerformanceFailures, EachFaultRaisesItsNumber) {
  struct Case {
    const char* name;
    std::function<void(DesignState&)> run;
    int failure;
  };
  const Case cases[] = {
      {"T1 < 0: logarithm of KO*T1 in GML",
       [](DesignState& ds) {
         ds.R1 = -100000;
         AnalyzeDesign(ds);
       },
       error::kIllegalFunctionCall},
      {"T1 = 0: the first pole 1/(KO*T1)",
       [](DesignState& ds) {
         ds.R1 = 0;
         AnalyzeDesign(ds);
       },
       error::kDivisionByZero},
      {"T3 > T2: root of the damping factor",
       [](DesignState& ds) {
         ds.C2 = 20.0E-9f;
         AnalyzeDesign(ds);
       },
       error::kIllegalFunctionCall},
      {"T3 = 0: bandwidth 1/SQR(T2*T3)",
       [](DesignState& ds) {
         ds.C2 = 0;
         AnalyzeDesign(ds);
       },
       error::kDivisionByZero},
      {"T2 = T3: DF = 0 in the noise bandwidth",
       [](DesignState& ds) {
         ds.C2 = ds.C1;
         AnalyzeDesign(ds);
         ds.FO = ds.BWT;
         ds.WarningsAcknowledged = true;
         ComputePerformanceFigures(ds);
       },
       error::kDivisionByZero},
      {"K = 0: lock-in time 1/WN",
       [](DesignState& ds) {
         AnalyzeDesign(ds);
         ds.K = 0;
         ComputePerformanceFigures(ds);
       },
       error::kDivisionByZero},
      {"N = 0: the loop gain",
       [](DesignState& ds) {
         ds.N = 0;
         AnalyzeDesign(ds);
       },
       error::kDivisionByZero},
      {"loop gain beyond float range",
       [](DesignState& ds) {
         ds.KA = 1.0E30f;
         ds.KV = 1.0E30f;
         AnalyzeDesign(ds);
       },
       error::kOverflow},
      {"NaN component is never stored",
       [](DesignState& ds) {
         ds.R2 = std::nanf("");
         AnalyzeDesign(ds);
       },
       error::kIllegalFunctionCall},
  };
  for (const Case& c : cases) {
    DesignState ds = AnalysisExample();
    EXPECT_EQ(FailureOf([&] { c.run(ds); }), c.failure) << c.name;
  }
}

TEST(ComputeFixedFrequencyFigures, SynthesisExample) {
  DesignState ds = SynthesisExampleDesign();
  ComputeFixedFrequencyFigures(ds);
  ExpectAll({
      {"BWT", ds.BWT, 1000.0, 0.05},
      {"NVCO dB", ds.NVCO, -31.23, 0.005},
      {"RSUP dB", ds.RSUP, -80.59, 0.005},
      {"NNBF dB", ds.NNBF, 3.0103, 0.00005},
  });
  // GOL is left at the reference frequency's value.
  EXPECT_NEAR(20 * std::log10(ds.GOL), ds.RSUP, 1e-4);
}

TEST(ComputeFixedFrequencyFigures, ZeroReferenceFrequencyFaults) {
  DesignState ds = SynthesisExampleDesign();
  ds.FR = 0;
  EXPECT_EQ(FailureOf([&] { ComputeFixedFrequencyFigures(ds); }), error::kDivisionByZero);
}

TEST(ComputeHighGainMargin, SynthesisExample) {
  DesignState ds = SynthesisExampleDesign();
  EXPECT_NEAR(FindPhaseCrossover(ds) * 1e-3, 13.7, 0.05);
  ComputeHighGainMargin(ds);
  EXPECT_NEAR(ds.GMH, 38.87, 0.005);
}

TEST(ComputeHighGainMargin, EveryCallStartsAfresh) {
  DesignState ds = SynthesisExampleDesign();
  ComputeHighGainMargin(ds);
  const float first = ds.GMH;
  ComputeHighGainMargin(ds);
  EXPECT_EQ(ds.GMH, first);

  // A search on another design in between changes nothing either.
  DesignState other = AnalysisExample();
  AnalyzeDesign(other);
  ComputeHighGainMargin(other);
  ComputeHighGainMargin(ds);
  EXPECT_EQ(ds.GMH, first);
}

// A design whose search takes 305 phase values before it lands in the window.
DesignState SlowSearch() {
  DesignState ds;
  ResetDesignState(ds);
  ds.BW = 682.407776f;
  ds.T2 = 0.00310137635f;
  ds.T3 = 0.000449291314f;
  ds.BV = 39386200;
  ds.N = 1.1001581f;
  ds.FR = 587.146667f;
  return ds;
}

TEST(ComputeHighGainMargin, SearchIsBounded) {
  const DesignState ds = SlowSearch();
  EXPECT_EQ(FailureOf([&] { FindPhaseCrossover(ds, 304); }), error::kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { FindPhaseCrossover(ds, 305); }), 0);
  EXPECT_EQ(FailureOf([&] { FindPhaseCrossover(ds); }), 0);
  static_assert(kHighGainMarginMaxSteps == 10000);
}

TEST(ComputeHighGainMargin, FaultsRaiseTheirNumbers) {
  // Lead towards 90 degrees with almost nothing lost: the phase never turns negative
  // and the frequency runs out of range.
  DesignState up = AnalysisExample();
  AnalyzeDesign(up);
  up.T3 = 0;
  up.BV = 3.0E38f;
  up.FR = 3.0E38f;
  EXPECT_EQ(FailureOf([&] { ComputeHighGainMargin(up); }), error::kOverflow);

  // BW = 0 lands at once, at zero frequency, where the magnitude divides by zero.
  DesignState zero = AnalysisExample();
  AnalyzeDesign(zero);
  zero.BW = 0;
  EXPECT_EQ(FailureOf([&] { ComputeHighGainMargin(zero); }), error::kDivisionByZero);

  DesignState no_bv = AnalysisExample();
  AnalyzeDesign(no_bv);
  no_bv.BV = 0;
  EXPECT_EQ(FailureOf([&] { ComputeHighGainMargin(no_bv); }), error::kDivisionByZero);
}

}  // namespace
}  // namespace lokr
