// The charge-pump filter's deck simulated in ngspice: v(out) for 1 A into the pump node is
// the Z(f) the analysis uses, in magnitude and phase, for every kind of filter.

#include "netlist/charge_pump_deck.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "chargepump/analysis.h"
#include "chargepump/impedance.h"
#include "chargepump/input_error.h"
#include "chargepump/synthesis.h"
#include "netlist/ngspice_run.h"

namespace lokr {
namespace {

using chargepump::FilterForm;
using chargepump::FilterKind;

using testing::HaveNgspice;
using testing::RunNgspice;
using testing::SpicePoint;

// The published third-order check's loop, synthesised as each kind.
ChargePumpDeckLoop Loop(FilterKind kind) {
  ChargePumpDeckLoop loop;
  loop.parts = chargepump::LoopPartsFromReference(5e-3, 105e6, 5800, 10e6, 10);
  loop.fref_hz = 10e6;
  loop.r = 10;
  loop.targets = chargepump::SynthesisTargets{60.6e3, 54.5, 1.136, kind.order >= 3 ? 0.6 : 0,
                                              kind.order == 4 ? 0.4 : 0};
  loop.filter = chargepump::Synthesize(loop.parts, kind, *loop.targets).filter;
  loop.analysis = chargepump::AnalyzeLoop(loop.parts, loop.filter, 1e-9);
  return loop;
}

constexpr FilterKind kKinds[] = {{FilterForm::kPassive, 2},
                                 {FilterForm::kPassive, 3},
                                 {FilterForm::kPassive, 4},
                                 {FilterForm::kActive, 2},
                                 {FilterForm::kActive, 3}};

ChargePumpDeckOptions Range(double from_hz, double to_hz, int points_per_decade = 50) {
  ChargePumpDeckOptions options;
  options.from_hz = from_hz;
  options.to_hz = to_hz;
  options.points_per_decade = points_per_decade;
  return options;
}

TEST(ChargePumpDeck, SimulatedVoutIsTheAnalysisImpedanceForEveryKind) {
  if (!HaveNgspice()) GTEST_SKIP() << "ngspice is not installed";
  for (const FilterKind kind : kKinds) {
    SCOPED_TRACE(chargepump::FilterKindName(kind));
    const ChargePumpDeckLoop loop = Loop(kind);
    // Two decades below fc up to well above every pole and fpfd.
    const std::vector<SpicePoint> points = RunNgspice(ChargePumpDeck(loop, Range(100, 1e8)));
    ASSERT_EQ(points.size(), 6 * 50 + 1u);
    const chargepump::FactoredImpedance z = chargepump::FactorImpedance(loop.filter);
    for (const SpicePoint& p : points) {
      EXPECT_NEAR(p.vdb, 20 * std::log10(chargepump::ImpedanceMagnitude(z, p.f_hz)), 1e-6)
          << p.f_hz << " Hz";
      const double off_deg =
          std::remainder(p.vp_deg - chargepump::ImpedancePhaseDeg(z, p.f_hz), 360.0);
      EXPECT_NEAR(off_deg, 0, 1e-6) << p.f_hz << " Hz";
    }
    EXPECT_DOUBLE_EQ(points.front().f_hz, 100);
    EXPECT_NEAR(points.back().f_hz, 1e8, 1e-2);
  }
}

TEST(ChargePumpDeck, HeaderListsTheLoopTargetsFiguresAndEveryComponentAsSimulated) {
  const ChargePumpDeckLoop loop = Loop({FilterForm::kPassive, 4});
  const std::string deck = ChargePumpDeck(loop, Range(100, 1e7));
  const auto shortest = [](double v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
  };
  const auto has = [&](const std::string& text) {
    EXPECT_NE(deck.find(text), std::string::npos) << text << "\n" << deck;
  };
  has("LOKR charge-pump loop filter\n* LOKR charge-pump loop filter\n");
  has("passive order 4");
  has("*   Icp         0.005 A");
  has("*   fpfd        1e+06 Hz");
  has("*   T43         0.4");
  has("*   fc          " + shortest(loop.analysis.fc_hz) + " Hz");
  has("*   PM          " + shortest(loop.analysis.pm_deg) + " deg");
  has("*   GM          " + shortest(*loop.analysis.gain_margin_db) + " dB");
  has("*   spur1       " + shortest(loop.analysis.spurs->dbc[0]) + " dBc");
  const chargepump::Components& c = loop.filter.parts;
  has("C1 cp 0 " + shortest(c.C1) + "\n");
  has("R2 cp n2 " + shortest(c.R2) + "\n");
  has("C2 n2 0 " + shortest(c.C2) + "\n");
  has("R3 cp n3 " + shortest(c.R3) + "\n");
  has("C3 n3 0 " + shortest(c.C3) + "\n");
  has("R4 n3 out " + shortest(c.R4) + "\n");
  has("C4 out 0 " + shortest(c.C4) + "\n");
  has("ac dec 50 100 1e+07\n");

  // A loop given by its components has no targets to list; a bare fpfd no fref.
  ChargePumpDeckLoop given = Loop({FilterForm::kActive, 2});
  given.targets.reset();
  given.fref_hz.reset();
  given.r.reset();
  const std::string active = ChargePumpDeck(given, Range(10, 1e6));
  EXPECT_EQ(active.find("* Targets"), std::string::npos);
  EXPECT_EQ(active.find("fref"), std::string::npos);
  EXPECT_NE(active.find("Eop out 0 0 cp 1e+09\n"), std::string::npos);
  EXPECT_NE(active.find("Icp cp 0 DC 0 AC 1\n"), std::string::npos);
}

TEST(ChargePumpDeck, TitleStaysOneLineAndBadRangesOrFiltersAreRefused) {
  const ChargePumpDeckLoop loop = Loop({FilterForm::kPassive, 3});
  ChargePumpDeckOptions options = Range(100, 1e7);
  options.title = "*ng_script\n.control\nshell rm -rf x";
  const std::string deck = ChargePumpDeck(loop, options);
  EXPECT_EQ(deck.substr(0, deck.find('\n')),
            "LOKR charge-pump loop filter: *ng_script .control shell rm -rf x");
  EXPECT_EQ(deck.find("\n.control\nshell"), std::string::npos);

  EXPECT_THROW(ChargePumpDeck(loop, Range(0, 1e7)), std::invalid_argument);
  EXPECT_THROW(ChargePumpDeck(loop, Range(1e7, 1e7)), std::invalid_argument);
  EXPECT_THROW(ChargePumpDeck(loop, Range(1, NAN)), std::invalid_argument);
  EXPECT_THROW(ChargePumpDeck(loop, Range(1, 10, 0)), std::invalid_argument);
  ChargePumpDeckLoop bad = loop;
  bad.filter.parts.R3 = -1;
  EXPECT_THROW(ChargePumpDeck(bad, Range(100, 1e7)), chargepump::InputError);
}

}  // namespace
}  // namespace lokr
