#include "netlist/ngspice_deck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/checked_math.h"
#include "engine/bode_sweep.h"
#include "engine/engine_fixtures.h"
#include "engine/frequency_response.h"
#include "engine/performance.h"
#include "engine/synthesis.h"
#include "netlist/ngspice_run.h"

namespace lokr {
namespace {

using testing::HaveNgspice;
using testing::RunNgspice;
using testing::SpicePoint;

// The filter stage solved as a circuit, independently of the deck and of the engine's
// polynomial: an inverting amplifier of gain A = KO/(1 + s/(2*PI*BO)) with input R1 and
// feedback Zf = 1/(s*C1) + R2||C2, after the gain KA and the VCO pole BV.
std::complex<double> CircuitResponse(const DesignState& ds, double f_hz) {
  const std::complex<double> s(0, 2 * kPi * f_hz);
  const double r1 = ds.R1, c1 = ds.C1, r2 = ds.R2, c2 = ds.C2;
  const std::complex<double> zf = 1.0 / (s * c1) + r2 / (1.0 + s * r2 * c2);
  const std::complex<double> a = double{ds.KO} / (1.0 + s / (2 * kPi * ds.BO));
  const std::complex<double> stage = -a * zf / (r1 * (1.0 + a) + zf);
  return double{ds.KA} * stage / (1.0 + s / (2 * kPi * ds.BV));
}

// A new design through synthesis and the analysis, as the screens make it.
DesignState Synthesized(float ka, float bv_hz, float ko, float bo_hz, float r2_ohm) {
  DesignState ds = testing::SynthesisExampleInputs();
  ds.KA = ka;
  ds.BV = bv_hz;
  ds.KO = ko;
  ds.BO = bo_hz;
  SynthesizeLoop(ds);
  ds.R2 = r2_ohm;
  ComponentsFromTimeConstants(ds);
  AnalyzeDesign(ds);
  return ds;
}

// An existing filter as old-design entry takes it: time constants from the components.
DesignState FromComponents(float ka, float c1_farad) {
  DesignState ds = testing::AnalysisExample();
  ds.KA = ka;
  ds.C1 = c1_farad;
  TimeConstantsFromComponents(ds);
  AnalyzeDesign(ds);
  return ds;
}

struct DesignCase {
  const char* name;
  DesignState ds;
};

std::vector<DesignCase> Designs() {
  return {
      {"worked example", testing::WorkedExampleDesign()},
      // KA 4, and a VCO pole and an op-amp pole well inside the sweep.
      {"KA 4, BV 50 kHz, KO 2000, BO 100 Hz", Synthesized(4, 50000, 2000, 100, 2200)},
      // BWT about 500 Hz: the sweep starts a decade lower, at 1 Hz.
      {"existing filter, KA 0.5", FromComponents(0.5f, 1.0E-6f)},
  };
}

TEST(NgspiceDeck, SimulatedResponseIsTheEnginesFilterResponseOverTheSweep) {
  if (!HaveNgspice()) GTEST_SKIP() << "ngspice is not installed";
  for (DesignCase& c : Designs()) {
    SCOPED_TRACE(c.name);
    const std::vector<SpicePoint> points = RunNgspice(NgspiceDeck(c.ds, {}));

    // The Bode sweep's grid from 10^(D-3) Hz (its point 0) to its 500th point.
    const float decade = StartDecadeFor(c.ds.BWT);
    ASSERT_EQ(points.size(), kBodeSweepPoints + 1u);
    EXPECT_DOUBLE_EQ(points[0].f_hz, std::pow(10.0, decade - 3));
    for (int i = 1; i <= kBodeSweepPoints; ++i)
      ASSERT_NEAR(points[i].f_hz / BodeSweepFrequency(decade, i), 1, 1E-6) << "point " << i;

    DesignState ds = c.ds;
    const SweepModel model(ds);
    for (const SpicePoint& p : points) {
      const float f = static_cast<float>(p.f_hz);
      const float flt = model.Evaluate(ds, f, AngularFrequency(ds, f), 1).FLT;
      EXPECT_NEAR(p.vdb, 20 * std::log10(flt), 0.05) << p.f_hz << " Hz";
      const double expected_deg = std::arg(CircuitResponse(c.ds, p.f_hz)) * 180 / kPi;
      const double off_deg = std::remainder(p.vp_deg - expected_deg, 360.0);
      EXPECT_NEAR(off_deg, 0, 0.01) << p.f_hz << " Hz";
    }
  }
}

TEST(NgspiceDeck, AnalysisTakesTheRangeAndPointsGiven) {
  if (!HaveNgspice()) GTEST_SKIP() << "ngspice is not installed";
  NetlistOptions options;
  options.from_hz = 1;
  options.to_hz = 1.0E6;
  options.points_per_decade = 10;
  const std::vector<SpicePoint> points =
      RunNgspice(NgspiceDeck(testing::WorkedExampleDesign(), options));
  ASSERT_EQ(points.size(), 61u);
  EXPECT_DOUBLE_EQ(points.front().f_hz, 1);
  EXPECT_DOUBLE_EQ(points.back().f_hz, 1.0E6);
  EXPECT_NEAR(points[1].f_hz, std::pow(10.0, 0.1), 1E-6);
}

// The value on the deck line that starts with `element`: its last field.
std::string ValueOf(const std::string& deck, const std::string& element) {
  std::istringstream lines(deck);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(element + " ", 0) == 0) return line.substr(line.rfind(' ') + 1);
  return "";
}

TEST(NgspiceDeck, ValuesReadBackToTheDesignsFloats) {
  const DesignState ds = Synthesized(4, 50000, 2000, 100, 2200);
  const std::string deck = NgspiceDeck(ds, {});
  const LoopCoefficients c = ComputeLoopCoefficients(ds);
  const std::pair<const char*, float> lines[] = {
      {"R1", ds.R1},  {"C1", ds.C1},  {"R2", ds.R2}, {"C2", ds.C2},
      {"Eka", ds.KA}, {"Eop", ds.KO}, {"Cop", c.TO}, {"Cbv", c.TV},
  };
  for (const auto& [element, value] : lines) {
    const std::string text = ValueOf(deck, element);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << element << " " << text;
  }
}

TEST(NgspiceDeck, TitleStaysOnItsLine) {
  NetlistOptions options;
  options.title = "*ng_script\n.control\nshell rm -r x\r.endc";
  const std::string deck = NgspiceDeck(testing::WorkedExampleDesign(), options);
  EXPECT_EQ(deck.substr(0, deck.find('\n')),
            "LOKR loop filter: *ng_script .control shell rm -r x .endc");
  EXPECT_EQ(deck.find("\nshell"), std::string::npos);
  EXPECT_EQ(deck.find('\r'), std::string::npos);
  EXPECT_NE(deck.find("\n* LOKR loop filter: *ng_script .control"), std::string::npos);

  const std::string untitled = NgspiceDeck(testing::WorkedExampleDesign(), {});
  EXPECT_EQ(untitled.substr(0, untitled.find('\n')), "LOKR loop filter");
}

TEST(NgspiceDeck, RefusesWhatNoCircuitOrAnalysisCanHold) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float DesignState::*field;
    float value;
  } const design_cases[] = {
      {"R1 zero", &DesignState::R1, 0},
      {"C2 not a number", &DesignState::C2, nan},
      {"BV negative", &DesignState::BV, -1},
      {"KA zero", &DesignState::KA, 0},
      {"KO infinite", &DesignState::KO, std::numeric_limits<float>::infinity()},
  };
  for (const Case& c : design_cases) {
    DesignState ds = testing::WorkedExampleDesign();
    ds.*c.field = c.value;
    EXPECT_THROW(NgspiceDeck(ds, {}), std::invalid_argument) << c.name;
  }

  NetlistOptions zero_start, falling, no_points;
  zero_start.from_hz = 0;
  falling.from_hz = 1000;
  falling.to_hz = 10;
  no_points.points_per_decade = 0;
  for (const NetlistOptions& options : {zero_start, falling, no_points})
    EXPECT_THROW(NgspiceDeck(testing::WorkedExampleDesign(), options), std::invalid_argument);
}

}  // namespace
}  // namespace lokr
