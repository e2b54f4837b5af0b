#include "netlist/ngspice_deck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/checked_math.h"
#include "engine/frequency_response.h"
#include "netlist/deck_text.h"

namespace lokr {

namespace {

using deck::OneLine;
using deck::Shortest;

void RequirePositive(std::string_view name, double value) {
  if (!(value > 0) || !std::isfinite(value))
    throw std::invalid_argument(std::string(name) + " must be a positive number");
}

struct AcRange {
  double from_hz, to_hz;
};

// ngspice fits floor(decades * points) steps into the range and ends on its stop, so a
// stop a hair below the sweep's 500th point (as its float is) would drop that point and
// stretch every step. Rounded up at nine digits, the grid keeps 120 points a decade.
double RoundUpAtNineDigits(Real value) {
  const Real scale = std::pow(Real{10}, std::floor(std::log10(value)) - 8);
  return static_cast<double>(std::ceil(value / scale) * scale);
}

AcRange RangeFor(const DesignState& ds, const NetlistOptions& options) {
  const Real decade = StartDecadeFor(ds.BWT);
  const Real start_exponent = decade - 3;
  const Real stop_exponent = start_exponent + Real{kBodeSweepPoints} / kBodePointsPerDecade;
  AcRange range{options.from_hz.value_or(static_cast<double>(std::pow(Real{10}, start_exponent))),
                options.to_hz.value_or(RoundUpAtNineDigits(std::pow(Real{10}, stop_exponent)))};
  RequirePositive("the start frequency", range.from_hz);
  RequirePositive("the stop frequency", range.to_hz);
  if (!(range.to_hz > range.from_hz))
    throw std::invalid_argument("the stop frequency must lie above the start frequency");
  if (options.points_per_decade < 1)
    throw std::invalid_argument("the points per decade must be 1 or more");
  return range;
}

struct Figure {
  std::string_view name;
  float value;
  std::string_view unit;
  std::string_view meaning;
};

void AppendFigures(std::string& deck, std::string_view heading,
                   std::initializer_list<Figure> figures) {
  deck += "* ";
  deck += heading;
  deck += '\n';
  for (const Figure& f : figures) {
    std::string line = "*   " + std::string(f.name);
    line.resize(std::max<std::size_t>(line.size() + 1, 14), ' ');
    line += Shortest(f.value);
    if (!f.unit.empty()) line += " " + std::string(f.unit);
    line.resize(std::max<std::size_t>(line.size() + 1, 32), ' ');
    line += f.meaning;
    deck += line + '\n';
  }
}

void AppendComments(std::string& deck, const DesignState& ds, const LoopCoefficients& c,
                    const std::string& title) {
  const float kv_hz = KvInHzPerVolt(ds);
  deck += "* " + title + "\n";
  deck += "* Loop filter of a type II third-order PLL: an active integrator.\n*\n";
  AppendFigures(deck, "Loop",
                {{"KV", kv_hz, "Hz/V", "VCO sensitivity"},
                 {"KD", ds.KD, "V/rad", "detector constant"},
                 {"Detector", ds.DetectorType, "", "detector type"},
                 {"KA", ds.KA, "", "DC gain ahead of the filter"},
                 {"N", ds.N, "", "division ratio"},
                 {"BV", ds.BV, "Hz", "VCO modulation bandwidth"},
                 {"KO", ds.KO, "", "op-amp DC gain"},
                 {"BO", ds.BO, "Hz", "op-amp first pole"},
                 {"FR", ds.FR, "Hz", "reference frequency"}});
  AppendFigures(deck, "Filter",
                {{"R1", ds.R1, "ohm", "input resistor"},
                 {"C1", ds.C1, "F", "integrating capacitor"},
                 {"R2", ds.R2, "ohm", "zero resistor"},
                 {"C2", ds.C2, "F", "across R2"},
                 {"T1", ds.T1, "s", "R1*C1"},
                 {"T2", ds.T2, "s", "R2*C1"},
                 {"T3", ds.T3, "s", "R2*C2"}});
  AppendFigures(deck, "Model",
                {{"TO", c.TO, "s", "op-amp pole, 1/(2*PI*BO)"},
                 {"TV", c.TV, "s", "VCO modulation pole, 1/(2*PI*BV)"}});
  AppendFigures(deck, "Figures",
                {{"FO", ds.FO, "Hz", "loop bandwidth at 0 dB"},
                 {"PMFO", ds.PMFO, "deg", "phase margin at FO"},
                 {"BWT", ds.BWT, "Hz", "1/(2*PI*SQR(T2*T3))"},
                 {"F1", ds.F1, "Hz", "filter first pole"},
                 {"F2", ds.F2, "Hz", "filter zero"},
                 {"F3", ds.F3, "Hz", "filter second pole"},
                 {"DF", ds.DF, "", "damping factor"},
                 {"GML", ds.GML, "dB", "low gain margin"},
                 {"GMH", ds.GMH, "dB", "high gain margin"}});
  deck +=
      "*\n"
      "* |v(out)| is LOKR's filter response KO*KA*|1+s(T2+T3)|/|D(s)|, whose D(s) also\n"
      "* holds the VCO modulation pole. The detector source det (1 V) reaches the filter\n"
      "* through that pole and the gain KA, buffered so that R1 does not load the pole;\n"
      "* a chain of linear stages responds alike in any order. v(out)/v(in) is the\n"
      "* op-amp stage alone. Run with: ngspice -b <this file>\n";
}

}  // namespace

std::string NgspiceDeck(const DesignState& ds, const NetlistOptions& options) {
  const std::pair<std::string_view, float> positive[] = {
      {"R1", ds.R1}, {"C1", ds.C1}, {"R2", ds.R2}, {"C2", ds.C2},
      {"KA", ds.KA}, {"KO", ds.KO}, {"BO", ds.BO}, {"BV", ds.BV}};
  for (const auto& [name, value] : positive) RequirePositive(name, value);
  const AcRange range = RangeFor(ds, options);
  // The op-amp and VCO pole time constants exactly as the frequency model holds them.
  const LoopCoefficients c = ComputeLoopCoefficients(ds);

  // The title line comes first and is never user text alone: ngspice reads a deck whose
  // first line starts "*ng_script" as a script.
  const std::string title =
      options.title.empty() ? "LOKR loop filter" : "LOKR loop filter: " + OneLine(options.title);
  std::string deck = title + "\n";
  AppendComments(deck, ds, c, title);
  deck += "\n* Detector: 1 V AC; VCO modulation pole (1 ohm, TV); gain KA, buffered\n";
  deck += "Vdet det 0 DC 0 AC 1\n";
  deck += "Rbv det bv 1\n";
  deck += "Cbv bv 0 " + Shortest(c.TV) + "\n";
  deck += "Eka in 0 bv 0 " + Shortest(ds.KA) + "\n";
  deck += "\n* Loop filter: R1 to the inverting input; C1 in series with R2||C2 from out\n";
  deck += "R1 in inv " + Shortest(ds.R1) + "\n";
  deck += "C1 out fb " + Shortest(ds.C1) + "\n";
  deck += "R2 fb inv " + Shortest(ds.R2) + "\n";
  deck += "C2 fb inv " + Shortest(ds.C2) + "\n";
  deck += "\n* Op-amp: gain KO, first pole BO (1 ohm, TO); non-inverting input at ground\n";
  deck += "Eop ol 0 0 inv " + Shortest(ds.KO) + "\n";
  deck += "Rop ol pole 1\n";
  deck += "Cop pole 0 " + Shortest(c.TO) + "\n";
  deck += "Eout out 0 pole 0 1\n";
  deck += deck::AcAnalysisEnd(options.points_per_decade, range.from_hz, range.to_hz, 8);
  return deck;
}

}  // namespace lokr
