#include "engine/circuit_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "engine/active_circuit.h"
#include "engine/engine_fixtures.h"
#include "engine/frequency_response.h"
#include "engine/performance.h"
#include "noise/noise_fixtures.h"
#include "noise/phase_noise.h"

namespace lokr::noise {
namespace {

using C = std::complex<double>;

// |G| of the circuit model is the open-loop gain the Bode plot draws, at every offset from
// far inside the loop to the divider's cut, for both example designs; to float precision
// (the engine stores every step in a float).
TEST(CircuitModel, OpenLoopMagnitudeIsTheEngines) {
  for (DesignState ds : {testing::WorkedExampleDesign(), testing::AnalysisExample()}) {
    AnalyzeDesign(ds);
    const CircuitModel model(ds);
    const ActiveCircuit loop(ds);
    for (float f : {1.0f, 10.0f, 137.0f, 1000.0f, 4321.0f, 20000.0f, 49000.0f}) {
      const float w = static_cast<float>(2 * kPi * f);
      const double engine = OpenLoopMagnitude(ds, w, f);
      EXPECT_NEAR(std::abs(model.At(w / (2 * kPi)).G) / engine, 1, 5e-7) << "f = " << f;
      // The seam's response is the model's.
      EXPECT_EQ(loop.OpenLoop(f), model.At(f).G) << "f = " << f;
      EXPECT_EQ(loop.FilterImpedance(f), model.At(f).Zf) << "f = " << f;
    }
  }
}

// The open loop as the filter's transfer written out by hand for the worked example:
// G = ED * K * KO * (1 + s*TZ) / (s * D(s)), D the fourth-order denominator of the frequency
// model. H, E and the shares follow from it.
struct HandModel {
  DesignState ds;
  C G(double f) const {
    const C s(0, 2 * kPi * f);
    const double t1 = ds.T1, t2 = ds.T2, t3 = ds.T3, ko = ds.KO;
    const double to = 1 / (2 * kPi * ds.BO), tv = 1 / (2 * kPi * ds.BV);
    const C d = (1.0 + s * tv) *
                (1.0 + s * ((ko + 1) * t1 + t2 + t3 + to) +
                 s * s * ((ko + 1) * t1 * t3 + to * (t1 + t2 + t3)) + s * s * s * to * t1 * t3);
    const double ed = std::exp(-f * (ds.N - 1) / (ds.N * ds.FR));
    return ed * ds.K * ko * (1.0 + s * (t2 + t3)) / (s * d);
  }
};

TEST(PhaseNoiseShares, ClosedLoopSharesOfTheWorkedExample) {
  const DesignState ds = testing::WorkedExampleDesign();
  const NoiseSources sources = testing::TestValueSources();
  const ActiveCircuit loop(ds);
  const std::vector<std::string> columns = ShareColumns(loop.NoiseSources());
  const HandModel hand{ds};
  const double n2 = double{ds.N} * ds.N;
  for (double f : {10.0, 300.0, 1000.0, 3000.0, 40000.0}) {
    const C g = hand.G(f);
    const double h2 = std::norm(g / (1.0 + g)), e2 = std::norm(1.0 / (1.0 + g));
    const double l_vco = 1e-10 * std::pow(10e3 / f, 2);  // -100 dBc/Hz at 10 kHz, -20 dB/dec
    const std::vector<double> shares = SharesAt(loop, f, sources);
    const auto got = [&](std::string_view column) {
      return shares[std::find(columns.begin(), columns.end(), column) - columns.begin()];
    };
    EXPECT_NEAR(got("reference") / (1e-15 * n2 * h2), 1, 1e-6) << f;
    EXPECT_NEAR(got("pd_floor") / (1e-16 * n2 * h2), 1, 1e-6) << f;
    EXPECT_NEAR(got("vco") / (l_vco * e2), 1, 1e-6) << f;
    // The op-amp's voltage noise through the noise gain, to the VCO's phase.
    const C s(0, 2 * kPi * f);
    const C zf_r1 =
        (1.0 + s * (double{ds.T2} + ds.T3)) / (s * double{ds.T1} * (1.0 + s * double{ds.T3}));
    const C a = double{ds.KO} / (1.0 + s / (2 * kPi * ds.BO));
    const double s_v = 1e-16 * std::norm(a * (1.0 + zf_r1) / (a + 1.0 + zf_r1));
    const double kv = ds.KV;
    const double l_en = 0.5 * kv * kv * s_v / std::norm(s * (1.0 + s / (2 * kPi * ds.BV))) * e2;
    EXPECT_NEAR(got("filter_en") / l_en, 1, 1e-6) << f;
  }
}

// Inside the loop bandwidth the reference is raised by N^2 and the VCO suppressed; far
// outside the VCO is left as it is and the reference falls away.
TEST(PhaseNoiseShares, LoopShapesTheSources) {
  const DesignState ds = testing::WorkedExampleDesign();
  PhaseNoiseInputs in;
  in.sources = testing::TestValueSources();
  const PhaseNoiseResult r = testing::AnalyzeActiveNoise(ds, in);
  const NoisePoint& inside = r.points.front();  // 10 Hz, a hundredth of the bandwidth
  const NoisePoint& outside = r.points.back();  // FR/2
  const std::size_t reference = r.Column("reference"), vco = r.Column("vco");
  EXPECT_NEAR(inside.dbc_hz[reference], -150 + 20 * std::log10(ds.N), 0.01);
  EXPECT_LT(inside.dbc_hz[vco], -100);  // free-running -40 dBc/Hz there: 60 dB suppressed
  EXPECT_NEAR(outside.dbc_hz[vco], -100 - 20 * std::log10(50e3 / 10e3), 0.1);
  EXPECT_LT(outside.dbc_hz[reference], -150);
}

TEST(CircuitModel, DesignItCannotEvaluateRaisesTheFailure) {
  struct Case {
    float DesignState::*field;
    float value;
    int number;
  };
  for (const Case& c : {Case{&DesignState::C1, 0, error::kDivisionByZero},
                        Case{&DesignState::BO, 0, error::kDivisionByZero},
                        Case{&DesignState::R1, -1, error::kIllegalFunctionCall},
                        Case{&DesignState::KV, NAN, error::kIllegalFunctionCall}}) {
    DesignState ds = testing::WorkedExampleDesign();
    ds.*c.field = c.value;
    try {
      CircuitModel model(ds);
      ADD_FAILURE() << "no failure for value " << c.value;
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), c.number);
    }
  }
}

}  // namespace
}  // namespace lokr::noise
