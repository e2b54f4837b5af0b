#include "engine/frequency_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/failure.h"
#include "engine/engine_fixtures.h"
#include "engine/performance.h"

namespace lokr {
namespace {

using testing::SynthesisExampleDesign;

float Omega(const DesignState& ds, float f) { return Store(Real{f} * 2 * ds.PI); }

TEST(EvaluateAtPoint, SynthesisExampleNearTheUnityGainPoint) {
  struct Case {
    float f;
    double gol, gol_tolerance;
    double phm, phm_tolerance;
  };
  const Case cases[] = {
      {1000, 1.001, 0.0005, 45.0, 0.05},
      {900, 1.143, 0.0005, 44.9, 0.05},
      {1050, 0.941, 0.0005, 44.9, 0.1},
  };
  for (const Case& c : cases) {
    DesignState ds = SynthesisExampleDesign();
    const PointResponse r = EvaluateAtPoint(ds, c.f, Omega(ds, c.f), 0);
    EXPECT_NEAR(r.GOL, c.gol, c.gol_tolerance) << c.f;
    EXPECT_NEAR(r.PHM, c.phm, c.phm_tolerance) << c.f;
    EXPECT_EQ(ds.GOL, r.GOL) << c.f;
    // ERR and CL are 1/|1+G| and |G/(1+G)| of the phasor G*e^(j(lead-PI)).
    const PhasePoint p = PhaseAtPoint(ds, c.f, Omega(ds, c.f));
    const double re = 1 + r.GOL * std::cos(p.PLEAD - kPi);
    const double im = r.GOL * std::sin(p.PLEAD - kPi);
    EXPECT_NEAR(r.ERR, 1 / std::hypot(re, im), 1e-6) << c.f;
    EXPECT_NEAR(r.CL, r.GOL * r.ERR, 1e-6) << c.f;
  }
}

TEST(OpenLoopMagnitude, TenthOfTheBandwidth) {
  DesignState ds = SynthesisExampleDesign();
  const float w10 = Store(Real{ds.BW} * ds.PI * Lit(0.2f));
  EXPECT_NEAR(OpenLoopMagnitude(ds, w10, Store(Real{ds.BW} / 10)), 37.42, 0.005);
  EXPECT_NEAR(ds.GOL, 37.42, 0.005);
}

TEST(OpenLoopMagnitude, IdealLoopWhenParasiticsVanish) {
  DesignState ds = SynthesisExampleDesign();
  ds.KO = 1.0E12f;
  ds.BO = 1.0E15f;
  ds.BV = 1.0E15f;
  ds.FR = 1.0E15f;
  ds.N = 1;
  for (float f : {10.0f, 100.0f, 1000.0f, 10000.0f}) {
    const double w = Omega(ds, f);
    const double ideal = ds.K * std::sqrt(1 + std::pow(w * (ds.T2 + ds.T3), 2)) /
                         (w * w * ds.T1 * std::sqrt(1 + std::pow(w * ds.T3, 2)));
    EXPECT_NEAR(OpenLoopMagnitude(ds, Omega(ds, f), f) / ideal, 1, 1e-5) << f;
  }
}

TEST(OpenLoopMagnitude, FloorAtVeryHighFrequencies) {
  DesignState ds = SynthesisExampleDesign();
  const float f = 1.0E9f;
  EXPECT_EQ(OpenLoopMagnitude(ds, Omega(ds, f), f), 1.0E-18f);
  EXPECT_NEAR(20 * std::log10(ds.GOL), -360, 1e-4);
}

TEST(PhaseAtPoint, LeadOfTheIdealFilterMinusLostPhase) {
  DesignState ds = SynthesisExampleDesign();
  const float f = 1000;
  const PhasePoint p = PhaseAtPoint(ds, f, Omega(ds, f));
  EXPECT_EQ(ds.PHL, p.PHL);
  EXPECT_NEAR(p.PHL, std::atan(1000 / 1e6 + 1000 * 99 / (1e5 * 100)), 1e-8);
  EXPECT_NEAR(p.PHM, (p.PLEAD - p.PHL) * (180 / kPi), 1e-4);
  EXPECT_NEAR(p.PHM, 45.0, 0.05);
}

TEST(EvaluateAtPoint, ClosedLoopScaledByDivisionRatioOnlyWhenConfigured) {
  DesignState ds = SynthesisExampleDesign();
  const float f = 500;
  const PointResponse plain = EvaluateAtPoint(ds, f, Omega(ds, f), 0);
  const PointResponse times_n = EvaluateAtPoint(ds, f, Omega(ds, f), 1);
  const PointResponse other = EvaluateAtPoint(ds, f, Omega(ds, f), 2);
  EXPECT_NEAR(20 * std::log10(times_n.CL / plain.CL), 20 * std::log10(ds.N), 1e-4);
  EXPECT_EQ(other.CL, plain.CL);
  EXPECT_EQ(times_n.GOL, plain.GOL);
  EXPECT_EQ(times_n.ERR, plain.ERR);
  EXPECT_EQ(times_n.FLT, plain.FLT);
}

TEST(EvaluateAtPoint, FilterResponse) {
  DesignState ds = SynthesisExampleDesign();
  ds.KA = 2;
  const float f = 10;
  const PointResponse r = EvaluateAtPoint(ds, f, Omega(ds, f), 0);
  // Far below the filter's corners the integrator gives KO*KA/|1 + j w A1|.
  const double w = Omega(ds, f);
  const double a1 = (ds.KO + 1.0) * ds.T1;
  EXPECT_NEAR(r.FLT / (ds.KO * ds.KA / std::hypot(1, w * a1)), 1, 0.01);
}

TEST(FrequencyResponseFailures, EachFaultRaisesItsNumber) {
  struct Case {
    const char* name;
    void (*spoil)(DesignState&, float& f, float& w);
    int failure;
  };
  const Case cases[] = {
      {"zero frequency", [](DesignState&, float& f, float& w) { f = w = 0; },
       error::kDivisionByZero},
      {"BO = 0", [](DesignState& ds, float&, float&) { ds.BO = 0; }, error::kDivisionByZero},
      {"FR = 0", [](DesignState& ds, float&, float&) { ds.FR = 0; }, error::kDivisionByZero},
      {"squared real part beyond float range",
       [](DesignState& ds, float& f, float& w) {
         ds.BO = ds.BV = 1;
         f = 1.0E13f;
         w = Omega(ds, f);
       },
       error::kOverflow},
      {"divider attenuation beyond range (N below 1)",
       [](DesignState& ds, float& f, float& w) {
         ds.N = 0.5f;
         ds.FR = 1;
         f = 1.0E6f;
         w = Omega(ds, f);
       },
       error::kOverflow},
      {"NaN frequency is never stored",
       [](DesignState&, float& f, float& w) { f = w = std::nanf(""); },
       error::kIllegalFunctionCall},
  };
  for (const Case& c : cases) {
    DesignState ds = SynthesisExampleDesign();
    float f = 1000, w = Omega(ds, f);
    c.spoil(ds, f, w);
    int number = 0;
    try {
      EvaluateAtPoint(ds, f, w, 0);
    } catch (const Failure& e) {
      number = e.number();
    }
    EXPECT_EQ(number, c.failure) << c.name;
  }
}

// One Bode drawing's sweep, point by point as the plot runs it, or through the
// precomputed model. Records every result, the fields the points leave behind and the
// failure that ended the sweep (with the index of its point).
struct SweepRecord {
  std::vector<PointResponse> points;
  DesignState after;
  int failure = 0;
  int failed_at = 0;
};

float SweepFrequency(int decade, int i) {
  return Store(std::pow(Real{10}, decade - 3) * std::pow(Real{10}, static_cast<Real>(i) / 120));
}

SweepRecord Sweep(DesignState ds, int decade, bool with_model, int closed_loop_times_n) {
  SweepRecord rec;
  int i = 1;
  try {
    if (with_model) {
      SweepModel model(ds);
      for (; i <= 500; ++i) {
        const float f = SweepFrequency(decade, i);
        rec.points.push_back(model.Evaluate(ds, f, Omega(ds, f), closed_loop_times_n));
      }
    } else {
      for (; i <= 500; ++i) {
        const float f = SweepFrequency(decade, i);
        const float w = Omega(ds, f);
        AnalyzeDesign(ds);
        rec.points.push_back(EvaluateAtPoint(ds, f, w, closed_loop_times_n));
      }
    }
  } catch (const Failure& e) {
    rec.failure = e.number();
    rec.failed_at = i;
  }
  rec.after = ds;
  return rec;
}

bool SameBits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

// Every number bit for bit (PI and the floats up to KL lie packed), then the rest.
bool SameState(const DesignState& a, const DesignState& b) {
  return SameBits(&a, &b, offsetof(DesignState, WarningsAcknowledged)) &&
         a.WarningsAcknowledged == b.WarningsAcknowledged && a.WarningCode == b.WarningCode;
}

void ExpectSameSweep(const DesignState& ds, int decade, int closed_loop_times_n) {
  const SweepRecord plain = Sweep(ds, decade, false, closed_loop_times_n);
  const SweepRecord model = Sweep(ds, decade, true, closed_loop_times_n);
  ASSERT_EQ(plain.points.size(), model.points.size()) << decade;
  for (std::size_t i = 0; i < plain.points.size(); ++i)
    EXPECT_TRUE(SameBits(&plain.points[i], &model.points[i], sizeof(PointResponse)))
        << "decade " << decade << " point " << i + 1;
  EXPECT_EQ(plain.failure, model.failure) << decade;
  EXPECT_EQ(plain.failed_at, model.failed_at) << decade;
  EXPECT_TRUE(SameState(plain.after, model.after)) << decade;
}

TEST(SweepModel, SameAsAnalysisAndEvaluationAtEveryPoint) {
  DesignState ds = SynthesisExampleDesign();
  for (int decade = -1; decade <= 9; ++decade) ExpectSameSweep(ds, decade, 0);
  ExpectSameSweep(ds, 4, 1);

  DesignState analysis = testing::AnalysisExample();
  AnalyzeDesign(analysis);
  ExpectSameSweep(analysis, 4, 0);
}

TEST(SweepModel, SameFailuresAtTheSamePoints) {
  DesignState late = SynthesisExampleDesign();
  late.BO = late.BV = 1;  // the squared real part overflows near the top of the sweep
  const SweepRecord r = Sweep(late, 11, false, 0);
  ASSERT_EQ(r.failure, error::kOverflow);
  ASSERT_GT(r.failed_at, 1);
  ASSERT_LT(r.failed_at, 500);
  ExpectSameSweep(late, 11, 0);

  DesignState first = SynthesisExampleDesign();
  first.R1 = -first.R1;  // the analysis fails before the first point
  EXPECT_EQ(Sweep(first, 4, true, 0).failure, error::kIllegalFunctionCall);
  ExpectSameSweep(first, 4, 0);
}

}  // namespace
}  // namespace lokr
