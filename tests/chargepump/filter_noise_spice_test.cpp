// Each filter noise term against ngspice's .noise analysis of the same circuit, a kind of
// filter each: the pump a current source (open for noise), the op-amp of the active forms
// a voltage source of gain 1e9 from its inputs. Each term is simulated alone: every other
// resistor is a noiseless conductance.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chargepump/every_filter_kind.h"
#include "chargepump/filter_noise.h"
#include "chargepump/synthesis.h"

namespace lokr::chargepump {
namespace {

namespace fs = std::filesystem;

constexpr double kTemperatureK = 320;
constexpr double kEn = 10e-9;  // V/sqrt(Hz)
constexpr double kIn = 1e-12;  // A/sqrt(Hz)

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

std::string Resistor(const std::string& name, const std::string& a, const std::string& b,
                     double ohms, bool noisy) {
  if (noisy) return "R" + name + " " + a + " " + b + " " + Num(ohms) + "\n";
  return "G" + name + " " + a + " " + b + " " + a + " " + b + " " + Num(1 / ohms) + "\n";
}

// The filter with only `term` noisy, read at the VCO's input.
std::string Deck(const Filter& f, FilterNoiseTerm term) {
  const Components& c = f.parts;
  const double four_kt = 4 * kBoltzmannJPerK * kTemperatureK;
  const double celsius = kTemperatureK - 273.15;
  std::string d = "charge-pump filter noise\n.options temp=" + Num(celsius) +
                  " tnom=" + Num(celsius) + "\nIpump 0 pump dc 0 ac 1\n";
  // The pump node's path at DC, a noiseless conductance far below every branch's.
  d += "Gdc pump 0 pump 0 1e-15\n";
  const bool active = f.kind.form == FilterForm::kActive;
  const std::string stage = active ? "op" : "pump";  // where R2 + C2 and R3 start
  if (active) {
    // The feedback from the inverting input "pump" to the output "op".
    d += "C1 pump op " + Num(c.C1) + "\n";
    d += Resistor("2", "op", "x", c.R2, term == FilterNoiseTerm::kR2);
    d += "C2 x pump " + Num(c.C2) + "\n";
    d += "Ren p 0 " + Num((term == FilterNoiseTerm::kEn ? kEn * kEn : 1e-30) / four_kt) + "\n";
    if (term == FilterNoiseTerm::kIn)
      d += "Rin q 0 " + Num(four_kt / (kIn * kIn)) + "\nVsense q 0 dc 0\nFin pump 0 Vsense 1\n";
    d += "Eamp op 0 p pump 1e9\n";
  } else {
    d += "C1 pump 0 " + Num(c.C1) + "\n";
    d += Resistor("2", "pump", "x", c.R2, term == FilterNoiseTerm::kR2);
    d += "C2 x 0 " + Num(c.C2) + "\n";
  }
  std::string out = stage;
  if (f.kind.order >= 3) {
    d += Resistor("3", stage, "n3", c.R3, term == FilterNoiseTerm::kR3);
    d += "C3 n3 0 " + Num(c.C3) + "\n";
    out = "n3";
  }
  if (f.kind.order == 4) {
    d += Resistor("4", "n3", "n4", c.R4, term == FilterNoiseTerm::kR4);
    d += "C4 n4 0 " + Num(c.C4) + "\n";
    out = "n4";
  }
  d += ".control\nnoise v(" + out +
       ") Ipump dec 2 100 1meg\nsetplot noise1\nwrdata noise.txt onoise_spectrum\nquit 0\n"
       ".endc\n.end\n";
  return d;
}

struct SpicePoint {
  double f_hz, v_rt_hz;
};

std::vector<SpicePoint> RunNgspice(const std::string& deck) {
  static int counter = 0;
  const fs::path dir = fs::temp_directory_path() / ("lokr-cp-noise-" + std::to_string(::getpid()) +
                                                    "-" + std::to_string(counter++));
  fs::create_directories(dir);
  std::ofstream(dir / "filter.cir") << deck;
  const std::string command = "cd '" + dir.string() + "' && ngspice -b filter.cir >log 2>&1";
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

double SourceDensity(FilterNoiseTerm term, const Components& c) {
  const double four_kt = 4 * kBoltzmannJPerK * kTemperatureK;
  switch (term) {
    case FilterNoiseTerm::kR2:
      return four_kt * c.R2;
    case FilterNoiseTerm::kR3:
      return four_kt * c.R3;
    case FilterNoiseTerm::kR4:
      return four_kt * c.R4;
    case FilterNoiseTerm::kEn:
      return kEn * kEn;
    case FilterNoiseTerm::kIn:
      return kIn * kIn;
  }
  return 0;
}

class FilterNoiseSpice : public testing::TestWithParam<FilterKind> {};

TEST_P(FilterNoiseSpice, EveryTermWithinAHundredthOfADecibelOfNgspice) {
  if (std::system("command -v ngspice >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ngspice";
  const LoopParts parts{5e-3, 105e6, 5800, 1e6};
  const Filter filter = Synthesize(parts, GetParam(), {60.6e3, 54.5, 1.136, 0.6, 0.4}).filter;
  const FilterNoiseTerms terms = NoiseTermsOf(filter.kind);
  ASSERT_EQ(terms.count,
            static_cast<std::size_t>(filter.kind.order - 1 +
                                     (filter.kind.form == FilterForm::kActive ? 2 : 0)));
  for (std::size_t k = 0; k < terms.count; ++k) {
    const std::vector<SpicePoint> spice = RunNgspice(Deck(filter, terms.term[k]));
    ASSERT_EQ(spice.size(), 9u) << "term " << k << ": ngspice gave no result";
    for (const SpicePoint& p : spice) {
      const double ours =
          FilterNoisePowerGains(filter, p.f_hz)[k] * SourceDensity(terms.term[k], filter.parts);
      EXPECT_NEAR(10 * std::log10(ours / (p.v_rt_hz * p.v_rt_hz)), 0, 0.01)
          << "term " << k << " at " << p.f_hz << " Hz";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FilterNoiseSpice, EveryFilterKind(), FilterKindTestName);

}  // namespace
}  // namespace lokr::chargepump
