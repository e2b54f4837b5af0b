#include "netlist/charge_pump_deck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "netlist/deck_text.h"

namespace lokr {

using chargepump::Components;
using chargepump::FilterForm;

namespace {

using deck::OneLine;
using deck::Shortest;

struct Figure {
  std::string name;
  std::optional<double> value;  // none: "none"
  std::string_view unit;
  std::string meaning;
};

void AppendFigures(std::string& deck, std::string_view heading,
                   const std::vector<Figure>& figures) {
  deck += "* ";
  deck += heading;
  deck += '\n';
  for (const Figure& f : figures) {
    std::string line = "*   " + f.name;
    line.resize(std::max<std::size_t>(line.size() + 1, 16), ' ');
    // A closed-loop peak on the edge of stability has no bound.
    const bool number = f.value && std::isfinite(*f.value);
    line += number ? Shortest(*f.value) : f.value ? "unbounded" : "none";
    if (number && !f.unit.empty()) line += " " + std::string(f.unit);
    if (!f.meaning.empty()) {
      line.resize(std::max<std::size_t>(line.size() + 1, 42), ' ');
      line += f.meaning;
    }
    deck += line + '\n';
  }
}

std::vector<Figure> LoopFigures(const ChargePumpDeckLoop& loop) {
  const chargepump::LoopParts& p = loop.parts;
  std::vector<Figure> figures = {{"Icp", p.Kphi, "A", "charge-pump current"},
                                 {"Kvco", p.Kvco, "Hz/V", "VCO sensitivity"},
                                 {"N", p.N, "", "division ratio"}};
  if (loop.fref_hz && loop.r) {
    figures.push_back({"fref", *loop.fref_hz, "Hz", "reference frequency"});
    figures.push_back({"R", *loop.r, "", "reference divider"});
    figures.push_back({"fpfd", p.fpfd, "Hz", "comparison frequency, fref/R"});
  } else {
    figures.push_back({"fpfd", p.fpfd, "Hz", "comparison frequency"});
  }
  figures.push_back({"fout", chargepump::OutputFrequencyHz(p), "Hz", "output frequency, N*fpfd"});
  if (loop.analysis.spurs)
    figures.push_back({"Ileak", loop.analysis.spurs->Ileak, "A", "pump leakage current"});
  return figures;
}

std::vector<Figure> TargetFigures(const chargepump::SynthesisTargets& t, int order) {
  std::vector<Figure> figures = {{"fc", t.fc_hz, "Hz", "crossover wanted"},
                                 {"PM", t.pm_deg, "deg", "phase margin wanted"},
                                 {"gamma", t.gamma, "", "places the zero T2"}};
  if (order >= 3) figures.push_back({"T31", t.T31, "", "T3/T1"});
  if (order == 4) figures.push_back({"T43", t.T43, "", "T4/T3"});
  return figures;
}

std::vector<Figure> FilterFigures(const chargepump::Filter& filter) {
  const Components& c = filter.parts;
  const int order = filter.kind.order;
  if (filter.kind.form == FilterForm::kActive) {
    std::vector<Figure> figures = {{"C1", c.C1, "F", "op-amp feedback, cp to the output"},
                                   {"R2", c.R2, "ohm", "in series with C2, across C1"},
                                   {"C2", c.C2, "F", "in series with R2"}};
    if (order == 3) {
      figures.push_back({"R3", c.R3, "ohm", "op-amp output to out"});
      figures.push_back({"C3", c.C3, "F", "out to ground"});
    }
    return figures;
  }
  std::vector<Figure> figures = {{"C1", c.C1, "F", "cp to ground"},
                                 {"R2", c.R2, "ohm", "cp to C2"},
                                 {"C2", c.C2, "F", "R2 to ground"}};
  if (order >= 3) {
    figures.push_back({"R3", c.R3, "ohm", order == 3 ? "cp to out" : "cp to C3"});
    figures.push_back({"C3", c.C3, "F", order == 3 ? "out to ground" : "R3 to ground"});
  }
  if (order == 4) {
    figures.push_back({"R4", c.R4, "ohm", "C3 to out"});
    figures.push_back({"C4", c.C4, "F", "out to ground"});
  }
  return figures;
}

std::vector<Figure> RealisedFigures(const chargepump::Analysis& a, int order) {
  std::vector<Figure> figures = {{"T1", a.T.T1, "s", "pole"}, {"T2", a.T.T2, "s", "zero, R2*C2"}};
  if (order >= 3) figures.push_back({"T3", a.T.T3, "s", "pole"});
  if (order == 4) figures.push_back({"T4", a.T.T4, "s", "pole"});
  const double coefficients[] = {a.A.A0, a.A.A1, a.A.A2, a.A.A3};
  constexpr std::string_view kUnits[] = {"F", "F*s", "F*s^2", "F*s^3"};
  constexpr std::string_view kMeanings[] = {"Z = (1+s*T2)/(s*(A0+A1*s+...))", "of s", "of s^2",
                                            "of s^3"};
  for (int i = 0; i < order; ++i)
    figures.push_back(
        {"A" + std::to_string(i), coefficients[i], kUnits[i], std::string(kMeanings[i])});
  return figures;
}

std::vector<Figure> AnalysisFigures(const chargepump::Analysis& a) {
  std::vector<Figure> figures = {
      {"fc", a.fc_hz, "Hz", "crossover, |G| = 1"},
      {"PM", a.pm_deg, "deg", a.stable ? "phase margin at fc" : "phase margin at fc: unstable"},
      {"f180", a.phase_crossover_hz, "Hz", "phase -180 deg above fc"},
      {"GM", a.gain_margin_db, "dB", "gain margin there"},
      {"fpeak", a.peak_hz, "Hz", "closed-loop peak"},
      {"peaking", a.peaking_db, "dB", "closed-loop peaking"},
      {"f3dB", a.bandwidth_3db_hz, "Hz", "closed-loop -3 dB point"},
      {"|Z(fpfd)|", a.z_at_fpfd_ohm, "ohm", "filter at the comparison frequency"}};
  if (a.spurs)
    for (int k = 1; k <= 3; ++k)
      figures.push_back(
          {"spur" + std::to_string(k), a.spurs->dbc[k - 1], "dBc",
           "leakage spur at " + (k == 1 ? std::string() : std::to_string(k) + "*") + "fpfd"});
  return figures;
}

void AppendComments(std::string& deck, const ChargePumpDeckLoop& loop, const std::string& title) {
  const int order = loop.filter.kind.order;
  deck += "* " + title + "\n";
  deck += "* Loop filter of a charge-pump PLL: " + chargepump::FilterKindName(loop.filter.kind) +
          ".\n*\n";
  AppendFigures(deck, "Loop", LoopFigures(loop));
  if (loop.targets) AppendFigures(deck, "Targets", TargetFigures(*loop.targets, order));
  AppendFigures(deck, "Filter", FilterFigures(loop.filter));
  AppendFigures(deck, "Realised", RealisedFigures(loop.analysis, order));
  AppendFigures(deck, "Figures", AnalysisFigures(loop.analysis));
  deck +=
      "*\n* v(out) is the filter's transimpedance Z(f) in ohms: 1 A AC into the pump node cp,\n";
  deck += "* the VCO input out. Rdc gives cp a DC path for the operating point.\n";
  if (loop.filter.kind.form == FilterForm::kActive)
    deck +=
        "* The op-amp Eop inverts; the pump draws its current from cp (the loop takes the\n"
        "* inversion by the pump's sense), so v(out) is Z, not -Z.\n";
  deck += "* Run with: ngspice -b <this file>\n";
}

void AppendPassive(std::string& deck, const chargepump::Filter& filter) {
  const Components& c = filter.parts;
  const int order = filter.kind.order;
  deck += "\n* Pump: 1 A AC into cp\n";
  deck += "Icp 0 cp DC 0 AC 1\n";
  deck += "Rdc cp 0 " + Shortest(kPumpNodeShuntOhm) + "\n";
  deck += "\n* Filter: C1 and R2 + C2 from cp to ground";
  deck += order == 2   ? "; the VCO input is cp, buffered to out\n"
          : order == 3 ? "; R3 to C3 (out)\n"
                       : "; R3 to C3, R4 to C4 (out)\n";
  deck += "C1 cp 0 " + Shortest(c.C1) + "\n";
  deck += "R2 cp n2 " + Shortest(c.R2) + "\n";
  deck += "C2 n2 0 " + Shortest(c.C2) + "\n";
  if (order == 2) deck += "Eout out 0 cp 0 1\n";
  if (order == 3) {
    deck += "R3 cp out " + Shortest(c.R3) + "\n";
    deck += "C3 out 0 " + Shortest(c.C3) + "\n";
  }
  if (order == 4) {
    deck += "R3 cp n3 " + Shortest(c.R3) + "\n";
    deck += "C3 n3 0 " + Shortest(c.C3) + "\n";
    deck += "R4 n3 out " + Shortest(c.R4) + "\n";
    deck += "C4 out 0 " + Shortest(c.C4) + "\n";
  }
}

void AppendActive(std::string& deck, const chargepump::Filter& filter) {
  const Components& c = filter.parts;
  const bool post_filter = filter.kind.order == 3;
  const std::string output = post_filter ? "oa" : "out";
  deck += "\n* Pump: 1 A AC drawn from the inverting input cp\n";
  deck += "Icp cp 0 DC 0 AC 1\n";
  deck += "Rdc cp 0 " + Shortest(kPumpNodeShuntOhm) + "\n";
  deck += "\n* Op-amp: gain " + Shortest(kOpAmpGain) +
          ", non-inverting input at ground; C1 and R2 + C2 from its output to cp\n";
  deck += "Eop " + output + " 0 0 cp " + Shortest(kOpAmpGain) + "\n";
  deck += "C1 " + output + " cp " + Shortest(c.C1) + "\n";
  deck += "R2 " + output + " n2 " + Shortest(c.R2) + "\n";
  deck += "C2 n2 cp " + Shortest(c.C2) + "\n";
  if (post_filter) {
    deck += "\n* Post-filter: R3 to C3 (out)\n";
    deck += "R3 oa out " + Shortest(c.R3) + "\n";
    deck += "C3 out 0 " + Shortest(c.C3) + "\n";
  }
}

void CheckRange(const ChargePumpDeckOptions& options) {
  if (!(options.from_hz > 0) || !std::isfinite(options.from_hz))
    throw std::invalid_argument("the start frequency must be a positive number");
  if (!(options.to_hz > options.from_hz) || !std::isfinite(options.to_hz))
    throw std::invalid_argument("the stop frequency must lie above the start frequency");
  if (options.points_per_decade < 1)
    throw std::invalid_argument("the points per decade must be 1 or more");
}

}  // namespace

std::string ChargePumpDeck(const ChargePumpDeckLoop& loop, const ChargePumpDeckOptions& options) {
  chargepump::CheckFilter(loop.filter);
  CheckRange(options);
  // The title line comes first and is never user text alone: ngspice reads a deck whose
  // first line starts "*ng_script" as a script.
  const std::string title = options.title.empty()
                                ? "LOKR charge-pump loop filter"
                                : "LOKR charge-pump loop filter: " + OneLine(options.title);
  std::string deck = title + "\n";
  AppendComments(deck, loop, title);
  if (loop.filter.kind.form == FilterForm::kActive)
    AppendActive(deck, loop.filter);
  else
    AppendPassive(deck, loop.filter);
  deck += deck::AcAnalysisEnd(options.points_per_decade, options.from_hz, options.to_hz, 10);
  return deck;
}

}  // namespace lokr
