#include "engine/unity_gain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "core/failure.h"
#include "engine/bode_sweep.h"
#include "engine/engine_fixtures.h"
#include "engine/frequency_response.h"
#include "engine/performance.h"

namespace lokr {
namespace {

// The loop model written out again in double precision from its transfer function:
// G(s) = K * KO (1 + s (T2 + T3)) / (s D3(s) (1 + s TV)) * e^-XD, with the integrator's
// D3(s) = 1 + s ((KO+1) T1 + T2 + T3 + TO) + s^2 ((KO+1) T1 T3 + TO (T1 + T2 + T3))
//         + s^3 TO T1 T3.
double ModelGain(const DesignState& ds, double f) {
  const double t1 = ds.T1, t2 = ds.T2, t3 = ds.T3, ko = ds.KO;
  const double to = 1 / (2 * kPi * ds.BO), tv = 1 / (2 * kPi * ds.BV);
  const std::complex<double> s(0, 2 * kPi * f);
  const auto d3 = 1.0 + s * ((ko + 1) * t1 + t2 + t3 + to) +
                  s * s * ((ko + 1) * t1 * t3 + to * (t1 + t2 + t3)) + s * s * s * to * t1 * t3;
  const double xd = f * (ds.N - 1.0) / (double{ds.FR} * ds.N);
  return std::abs(double{ds.K} * ko * (1.0 + s * (t2 + t3)) / (s * d3 * (1.0 + s * tv))) *
         std::exp(-xd);
}

// Plain bisection on log f from far below to far above the loop.
double IndependentUnityGain(const DesignState& ds) {
  double low = 1e-3, high = 1e9;
  for (int i = 0; i < 200; ++i) {
    const double mid = std::sqrt(low * high);
    (ModelGain(ds, mid) >= 1 ? low : high) = mid;
  }
  return std::sqrt(low * high);
}

double IndependentPhaseMarginDeg(const DesignState& ds, double f) {
  const double w = 2 * kPi * f;
  const double lost = std::atan(f / ds.BV + f * (ds.N - 1.0) / (double{ds.FR} * ds.N));
  return (std::atan(w * ds.T2) - std::atan(w * ds.T3) - lost) * 180 / kPi;
}

struct NamedDesign {
  std::string name;
  DesignState ds;
};

std::vector<NamedDesign> Designs() {
  std::vector<NamedDesign> designs = {{"synthesis example", testing::SynthesisExampleDesign()},
                                      {"analysis example", testing::AnalysisExample()}};
  // The crossing decades away from BWT on either side: the bracket must walk to it.
  DesignState strong = testing::SynthesisExampleDesign();
  strong.KV *= 1000;
  DesignState weak = testing::SynthesisExampleDesign();
  weak.KV /= 1000;
  designs.push_back({"KV x 1000", strong});
  designs.push_back({"KV / 1000", weak});
  for (auto& d : designs) AnalyzeDesign(d.ds);
  return designs;
}

TEST(FindUnityGain, MatchesAnIndependentRootOfTheModel) {
  for (NamedDesign& d : Designs()) {
    const double expected_fo = IndependentUnityGain(d.ds);
    const UnityGainPoint p = FindUnityGain(d.ds);
    EXPECT_NEAR(p.fo_hz / expected_fo, 1, 2e-6) << d.name << ": " << expected_fo;
    EXPECT_NEAR(p.pm_deg, IndependentPhaseMarginDeg(d.ds, expected_fo), 2e-4) << d.name;
  }
}

// FO is one of the two adjacent floats between which the model's own gain crosses 1.
TEST(FindUnityGain, CrossingLiesAtAFloatStep) {
  for (NamedDesign& d : Designs()) {
    const UnityGainPoint p = FindUnityGain(d.ds);
    auto gain = [&](float f) { return OpenLoopMagnitude(d.ds, AngularFrequency(d.ds, f), f); };
    const float below = std::nextafter(p.fo_hz, 0.0f), above = std::nextafter(p.fo_hz, 1e30f);
    const bool crosses_above = gain(p.fo_hz) >= 1 && gain(above) < 1;
    const bool crosses_below = gain(below) >= 1 && gain(p.fo_hz) < 1;
    EXPECT_TRUE(crosses_above || crosses_below) << d.name;
    gain(p.fo_hz);
    const float gol = d.ds.GOL;
    FindUnityGain(d.ds);
    EXPECT_EQ(d.ds.GOL, gol) << d.name << ": GOL is left at FO";
  }
}

// The sweep's FO is a grid point within 2 % of unity gain: close to the root, not on it.
TEST(FindUnityGain, NearTheSweepsUnityGainPoint) {
  DesignState ds = testing::SynthesisExampleDesign();
  ds.FO = 0;
  SweepBode(ds, StartDecadeFor(ds.BWT), 0, {});
  ASSERT_GT(ds.FO, 0);
  const UnityGainPoint p = FindUnityGain(ds);
  EXPECT_NEAR(p.fo_hz / ds.FO, 1, 0.02);
  EXPECT_NEAR(p.pm_deg, ds.PMFO, 0.2);
}

TEST(FindUnityGain, NoLoopGainHasNoCrossing) {
  DesignState ds = testing::SynthesisExampleDesign();
  ds.KV = 0;
  AnalyzeDesign(ds);
  try {
    FindUnityGain(ds);
    ADD_FAILURE() << "found a crossing without loop gain";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), error::kIllegalFunctionCall);
  }
}

}  // namespace
}  // namespace lokr
