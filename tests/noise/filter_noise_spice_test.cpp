// The loop filter's output noise against ngspice's .noise analysis of the same circuit:
// the inverting active integrator (R1 in, C1 in series with R2 || C2 in the feedback), the
// op-amp as a single-pole macro-model of gain KO and pole BO, en and in as noise sources.
// Each term is simulated alone by making every other resistor a noiseless conductance.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/circuit_model.h"
#include "engine/engine_fixtures.h"
#include "engine/filter_noise.h"

namespace lokr::noise {
namespace {

namespace fs = std::filesystem;

constexpr double kTemperatureK = 320;
constexpr double kEn = 10e-9;  // V/sqrt(Hz)
constexpr double kIn = 1e-12;  // A/sqrt(Hz)

enum Term { kR1 = 1, kR2 = 2, kEnTerm = 4, kInTerm = 8, kAll = 15 };

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.12g", v);
  return b;
}

// A resistor that is noisy only when its term is asked for.
std::string Resistor(const std::string& name, const std::string& a, const std::string& b,
                     double ohms, bool noisy) {
  if (noisy) return "R" + name + " " + a + " " + b + " " + Num(ohms) + "\n";
  return "G" + name + " " + a + " " + b + " " + a + " " + b + " " + Num(1 / ohms) + "\n";
}

std::string Deck(const DesignState& ds, int terms, const std::string& out_file) {
  const double four_kt = 4 * kBoltzmann * kTemperatureK;
  const double to = 1 / (2 * kPi * ds.BO);
  std::string d = "loop filter noise\n";
  d += ".options temp=" + Num(kTemperatureK - 273.15) + " tnom=" + Num(kTemperatureK - 273.15) +
       "\n";
  d += "Vin in 0 dc 0 ac 1\n";
  d += Resistor("1", "in", "m", ds.R1, terms & kR1);
  d += "C1 out x " + Num(ds.C1) + "\n";
  d += Resistor("2", "x", "m", ds.R2, terms & kR2);
  d += "C2 x m " + Num(ds.C2) + "\n";
  // en: the thermal noise of a resistor at the non-inverting input, which draws no current.
  d += "Ren p 0 " + Num((terms & kEnTerm ? kEn * kEn : 1e-30) / four_kt) + "\n";
  if (terms & kInTerm) {
    // in: a shorted resistor's noise current, mirrored into the inverting input.
    d += "Rin q 0 " + Num(four_kt / (kIn * kIn)) + "\nVsense q 0 dc 0\nFin m 0 Vsense 1\n";
  }
  // Single pole: gm = 1 into a noiseless conductance 1/KO and a capacitance TO/KO.
  d += "Gamp 0 a p m 1\nGload a 0 a 0 " + Num(1 / ds.KO) + "\nCpole a 0 " + Num(to / ds.KO) +
       "\nEout out 0 a 0 1\n";
  d += ".control\nnoise v(out) Vin dec 2 10 100k\nsetplot noise1\nwrdata " + out_file +
       " onoise_spectrum\nquit 0\n.endc\n.end\n";
  return d;
}

struct SpicePoint {
  double f_hz, v_rt_hz;
};

std::vector<SpicePoint> RunNgspice(const std::string& deck) {
  static int counter = 0;
  const fs::path dir =
      fs::temp_directory_path() /
      ("lokr-noise-spice-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(dir);
  std::ofstream(dir / "filter.cir") << deck;
  const std::string command =
      "cd '" + dir.string() + "' && ngspice -b filter.cir >ngspice.log 2>&1";
  std::vector<SpicePoint> points;
  if (std::system(command.c_str()) == 0) {
    std::ifstream in(dir / "noise.txt");
    SpicePoint p;
    while (in >> p.f_hz >> p.v_rt_hz) points.push_back(p);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return points;
}

TEST(FilterNoise, EachTermAndTheSumAsNgspiceFindsThem) {
  if (std::system("command -v ngspice >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ngspice";
  const DesignState ds = testing::WorkedExampleDesign();
  const CircuitModel model(ds);
  const loop::CircuitNoise sources{kEn, kIn, kTemperatureK};
  struct Case {
    const char* name;
    int terms;
    double (*pick)(const FilterVoltageNoise&);
  };
  const Case cases[] = {
      {"R1", kR1, [](const FilterVoltageNoise& v) { return v.r1; }},
      {"R2", kR2, [](const FilterVoltageNoise& v) { return v.r2; }},
      {"en", kEnTerm, [](const FilterVoltageNoise& v) { return v.en; }},
      {"in", kInTerm, [](const FilterVoltageNoise& v) { return v.in; }},
      {"sum", kAll, [](const FilterVoltageNoise& v) { return v.sum(); }},
  };
  for (const Case& c : cases) {
    const std::vector<SpicePoint> spice = RunNgspice(Deck(ds, c.terms, "noise.txt"));
    ASSERT_EQ(spice.size(), 9u) << c.name << ": ngspice gave no result";
    for (const SpicePoint& p : spice) {
      const double ours = c.pick(FilterNoiseAt(model, model.At(p.f_hz), sources));
      EXPECT_NEAR(ours / (p.v_rt_hz * p.v_rt_hz), 1, 1e-5) << c.name << " at " << p.f_hz << " Hz";
    }
  }
}

}  // namespace
}  // namespace lokr::noise
