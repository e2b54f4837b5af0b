#include "engine/synthesis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/failure.h"
#include "engine/engine_fixtures.h"

namespace lokr {
namespace {

using testing::SynthesisExampleInputs;

struct Quoted {
  const char* name;
  double value;      // in the unit of the quoted figure
  double expected;   // as quoted
  double tolerance;  // half a unit of the last quoted digit
};

void ExpectQuoted(const Quoted& q) { EXPECT_NEAR(q.value, q.expected, q.tolerance) << q.name; }

TEST(SynthesizeLoop, WorkedExampleMatchesEveryQuotedDigit) {
  DesignState ds = SynthesisExampleInputs();
  SynthesizeLoop(ds);
  ds.R2 = 1000;
  ComponentsFromTimeConstants(ds);
  const double deg = ds.DegPerRad;
  const Quoted cases[] = {
      {"PHL deg", ds.PHL * deg, 0.6245, 0.00005},
      {"PHL rad", ds.PHL, 0.010900, 0.0000005},
      {"PHT deg", (ds.PMR + ds.PHL) * deg, 45.6245, 0.00005},
      {"K", ds.K, 5.0014e4, 0.00005e4},
      {"T3 us", ds.T3 * 1e6, 64.910, 0.0005},
      {"T2 us", ds.T2 * 1e6, 390.24, 0.005},
      {"T1 ms", ds.T1 * 1e3, 3.5151, 0.00005},
      {"PMBW", ds.PMBW, 45.000, 0.0005},
      {"C2 nF", ds.C2 * 1e9, 64.910, 0.0005},
      {"C1 nF", ds.C1 * 1e9, 390.24, 0.005},
      {"R1 kOhm", ds.R1 * 1e-3, 9.0077, 0.00005},
  };
  for (const Quoted& q : cases) ExpectQuoted(q);
}

TEST(SynthesizeLoop, ComponentsFollowFromStoredValues) {
  DesignState ds = SynthesisExampleInputs();
  SynthesizeLoop(ds);
  ds.R2 = 1000;
  ComponentsFromTimeConstants(ds);
  EXPECT_EQ(ds.C2, static_cast<float>(static_cast<long double>(ds.T3) / ds.R2));
  EXPECT_EQ(ds.C1, static_cast<float>(static_cast<long double>(ds.T2) / ds.R2));
  // R1 uses C1 as stored, not T2/R2 unrounded.
  EXPECT_EQ(ds.R1, static_cast<float>(static_cast<long double>(ds.T1) / ds.C1));
}

TEST(SynthesizeLoop, NegligibleLossesGiveTheIdealFilter) {
  DesignState ds = SynthesisExampleInputs();
  ds.N = 1;
  ds.BV = 1.0E30f;
  ds.FR = 1.0E30f;
  SynthesizeLoop(ds);
  EXPECT_NEAR(ds.PHL, 0, 1e-20);
  EXPECT_NEAR(ds.T3, (std::sqrt(2.0) - 1) / (2000 * kPi), 0.05e-6);
  EXPECT_NEAR(ds.T3 * 1e6, 65.9, 0.05);
  EXPECT_NEAR(ds.T2 * 1e6, 384, 0.5);
  EXPECT_NEAR(ds.PMBW, 45, 0.0005);
}

TEST(SynthesizeLoop, DivisionRatioOfOneLeavesOnlyTheVcoPole) {
  DesignState ds = SynthesisExampleInputs();
  ds.N = 1;
  SynthesizeLoop(ds);
  EXPECT_EQ(ds.PHL, static_cast<float>(std::atan(static_cast<long double>(ds.BW) / ds.BV)));
}

TEST(SynthesizeLoop, TotalPhaseAboveLimitIsClamped) {
  // PM 89 with 2 degrees lost (N = 1, BV such that ATN(BW/BV) is 2 degrees).
  DesignState ds = SynthesisExampleInputs();
  ds.PM = 89;
  ds.N = 1;
  ds.BV = static_cast<float>(1000 / std::tan(2 / (180 / kPi)));
  SynthesizeLoop(ds);
  EXPECT_NEAR(ds.PHL * ds.DegPerRad, 2, 0.0001);
  EXPECT_EQ(ds.PMR, static_cast<float>(static_cast<long double>(89.97f) / ds.DegPerRad));
  EXPECT_NEAR(ds.PMR, 1.5703, 0.00005);
  EXPECT_NEAR(ds.PMBW, 87.97, 0.01);
  EXPECT_GT(ds.T3, 0);
}

TEST(SynthesizeLoop, LostPhaseOfOneRadianGivesNegativeT1) {
  DesignState ds = SynthesisExampleInputs();
  ds.BV = 500;  // ATN(2 + ...) > 1 rad
  SynthesizeLoop(ds);
  EXPECT_GT(ds.PHL, 1);
  EXPECT_LT(ds.T1, 0);
}

TEST(SynthesizeLoop, FaultsRaiseTheirNumbers) {
  struct Case {
    const char* name;
    void (*spoil)(DesignState&);
    int failure;
  };
  const Case cases[] = {
      {"N = 0 in the divider term", [](DesignState& ds) { ds.N = 0; }, error::kDivisionByZero},
      {"BV = 0", [](DesignState& ds) { ds.BV = 0; }, error::kDivisionByZero},
      {"WC = 0", [](DesignState& ds) { ds.WC = 0; }, error::kDivisionByZero},
      {"K beyond float range", [](DesignState& ds) { ds.KA = 3.0E38f; }, error::kOverflow},
      {"NaN input is never stored", [](DesignState& ds) { ds.KD = std::nanf(""); },
       error::kIllegalFunctionCall},
      {"infinite input", [](DesignState& ds) { ds.PM = INFINITY; }, error::kOverflow},
  };
  for (const Case& c : cases) {
    DesignState ds = SynthesisExampleInputs();
    c.spoil(ds);
    try {
      SynthesizeLoop(ds);
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), c.failure) << c.name;
    }
  }
}

TEST(TimeConstantsFromComponents, GivesTimeConstantsAndBandwidth) {
  DesignState ds;
  ResetDesignState(ds);
  ds.R1 = 100000;
  ds.C1 = 10.0E-9f;
  ds.R2 = 10000;
  ds.C2 = 1.0E-9f;
  TimeConstantsFromComponents(ds);
  EXPECT_NEAR(ds.T1, 1e-3, 1e-9);
  EXPECT_NEAR(ds.T2, 1e-4, 1e-10);
  EXPECT_NEAR(ds.T3, 1e-5, 1e-11);
  EXPECT_NEAR(ds.BW, 5032.92, 0.005);
  EXPECT_EQ(ds.BWT, ds.BW);
  ds.C2 = 0;  // T3 = 0: the bandwidth divides by SQR(T2*T3)
  try {
    TimeConstantsFromComponents(ds);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), error::kDivisionByZero);
  }
}

}  // namespace
}  // namespace lokr
