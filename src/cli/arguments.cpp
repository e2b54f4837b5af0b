#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "cli/noise_command.h"
#include "cli/number_text.h"
#include "cli/standard_command.h"
#include "cli/tolerance_command.h"
#include "cli/value_parser.h"
#include "engine/sample_values.h"
#include "files/design_file.h"

namespace lokr::cli {

namespace {

std::string DefaultText(const Parameter& p) { return ShortestText(SampleValue(p.sample_field)); }

std::string ParameterHelp(const Parameter& p) {
  std::string unit(UnitName(p.unit));
  std::string range = p.floor == Floor::kAtLeastOne ? ">= 1" : "> 0";
  if (p.option == "pm") range = "0.03 to 89.97 (else warning 3)";
  return std::string(p.meaning) + " [" + (unit.empty() ? "ratio" : unit) + ", " + range +
         "] (default " + DefaultText(p) + ")";
}

void AddParameters(CLI::App& sub, Args& a, std::span<const Parameter> table) {
  for (const Parameter& p : table) {
    std::string& slot = a.values[std::string(p.option)];
    sub.add_option("--" + std::string(p.option), slot, ParameterHelp(p))
        ->type_name(UnitName(p.unit).empty() ? "VALUE"
                                             : "VALUE[" + std::string(UnitName(p.unit)) + "]");
  }
  sub.add_option("--detector", a.detector,
                 "detector type [1 Analog sinewave, 2 triangular, 3 sawtooth, 4 EX-OR, 5 JK "
                 "flip-flop P/F, 6 tri-state P/F] (default 1)")
      ->type_name("1..6");
}

void AddNewDesign(CLI::App& sub, Args& a) {
  AddParameters(sub, a, kDesignParameters);
  sub.add_option("--standard", a.standard,
                 "the four standard values instead of the calculated ones (R1 ohms, C1 farads, "
                 "R2 ohms, C2 farads)")
      ->type_name("R1,C1,R2,C2");
}

void AddLoadedDesign(CLI::App& sub, Args& a) {
  sub.add_option("file", a.file, "a design file NAME or NAME.LKR, found as the program finds it")
      ->type_name("NAME.LKR");
  sub.add_option("--json-in", a.json_in,
                 "a design as `--json` writes it, from a file or - (standard input)")
      ->type_name("FILE|-");
}

void AddAnalysisFlags(CLI::App& sub, Args& a) {
  sub.add_flag("--accept-corrections", a.accept_corrections,
               "apply the corrections the warnings offer with F10 (KO x 10, KA / BWR) instead of "
               "going on as after Enter");
}

}  // namespace

void AddOptions(CLI::App& sub, Args& a) {
  if (a.command == "design") {
    AddNewDesign(sub, a);
  } else if (a.command == "analyze") {
    AddParameters(sub, a, kOldDesignParameters);
    AddLoadedDesign(sub, a);
  } else {
    AddNewDesign(sub, a);
    AddLoadedDesign(sub, a);
  }
  AddAnalysisFlags(sub, a);
  if (a.command == "design" || a.command == "analyze") {
    sub.add_option("-o", a.output_name, "save NAME.LKR in the current folder, as F5 does")
        ->type_name("NAME");
  }
  if (a.command == "standard") {
    AddStandardOptions(sub, a.choice);
    sub.add_option("-o", a.output_name,
                   "save the picked candidate's design as NAME.LKR in the current folder, as "
                   "F5 does (with --pick)")
        ->type_name("NAME");
  }
  if (a.command == "tolerance" || a.command == "plot") AddToleranceOptions(sub, a.tolerance);
  if (a.command == "plot") AddNoiseOptions(sub, a.noise);
  if (a.command == "noise") {
    AddNoiseOptions(sub, a.noise);
    sub.add_option("--from", a.from, "first offset of the table [Hz] (default 10 Hz)")
        ->type_name("VALUE[Hz]");
    sub.add_option("--to", a.to, "last offset of the table [Hz] (default FR/2)")
        ->type_name("VALUE[Hz]");
    sub.add_option("--points", a.points, "offsets a decade [1 to 1000] (default 50)")
        ->type_name("N");
    sub.add_flag("--csv", a.csv, "a header row and one line an offset");
  }
  if (a.command != "report" && a.command != "netlist" && a.command != "plot")
    sub.add_flag("--json", a.json, "one JSON object instead of text");
  if (a.command == "plot") {
    sub.add_option("-o", a.picture_file, "the picture file; .svg, .pdf or .png chooses the format")
        ->type_name("FILE");
    sub.add_flag("--bode", a.bode, "the Bode plot (the default)");
    sub.add_flag("--step", a.step, "the step response");
    sub.add_flag("--tolerance", a.tolerance_plot,
                 "the tolerance histograms of fo and the phase margin, with the tolerance "
                 "options of lokr tolerance");
    sub.add_flag("--noise", a.noise_plot,
                 "the phase noise of every source and the integrated jitter, with the source "
                 "options of lokr noise");
    sub.add_option("--size", a.size,
                   "pixels for PNG, points for SVG and PDF (default 1600x1000 px, 720x450 pt)")
        ->type_name("WxH");
    sub.add_option("--theme", a.theme, "light pages (the default) or dark slides")
        ->type_name("light|dark");
    sub.add_option("--from", a.from,
                   "first frequency of the Bode plot (default: the screen's range), or with "
                   "--noise the first offset (default 10 Hz) [Hz]")
        ->type_name("VALUE[Hz]");
    sub.add_option("--to", a.to,
                   "last frequency of the Bode plot, or with --noise the last offset (default "
                   "FR/2) [Hz]")
        ->type_name("VALUE[Hz]");
    sub.add_flag("--screen", a.screen,
                 "the plot screen's own 640x350 page in its 16 colours, as PNG");
  }
  if (a.command == "report") {
    sub.add_flag("--printer", a.printer,
                 "send it to the first printer as the option menu does (LOKR_LPT1, else "
                 "LPT1.PRN in the current folder) instead of standard output");
    sub.add_option("--at", a.at, "the date and time to print instead of now")
        ->type_name("YYYY-MM-DDTHH:MM:SS");
  }
  if (a.command == "netlist") {
    sub.add_option("--from", a.from,
                   "first frequency of the AC analysis [Hz] (default: the sweep's)")
        ->type_name("VALUE[Hz]");
    sub.add_option("--to", a.to, "last frequency of the AC analysis [Hz] (default: the sweep's)")
        ->type_name("VALUE[Hz]");
  }
  if (a.command == "sweep") {
    sub.add_flag("--csv", a.csv, "a header row and one line a point");
    sub.add_option("--from", a.from, "first frequency of another log-spaced grid [Hz]")
        ->type_name("VALUE[Hz]");
    sub.add_option("--to", a.to, "last frequency of that grid [Hz]")->type_name("VALUE[Hz]");
    sub.add_option("--points", a.points, "points of that grid [2 or more] (default 500)")
        ->type_name("N");
  }
}

// The value of one parameter, typed or its sample value.
float ValueOf(const Args& a, const Parameter& p) {
  const std::string& text = a.values.at(std::string(p.option));
  const std::string option = "--" + std::string(p.option);
  if (text.empty()) return SampleValue(p.sample_field);
  float v = 0;
  try {
    v = ParseValue(text, p.unit);
  } catch (const BadValue& e) {
    throw UsageError(option + ": " + e.what());
  }
  if (p.floor == Floor::kAtLeastOne && !(v >= 1))
    throw UsageError(option + ": '" + text + "' must be at least 1");
  if (!(v > 0)) throw UsageError(option + ": '" + text + "' must be greater than 0");
  return v;
}

float DetectorOf(const Args& a) {
  if (a.detector.empty()) return 1;
  float v = 0;
  try {
    v = ParseValue(a.detector, Unit::kRatio);
  } catch (const BadValue& e) {
    throw UsageError(std::string("--detector: ") + e.what());
  }
  if (v != 1 && v != 2 && v != 3 && v != 4 && v != 5 && v != 6)
    throw UsageError("--detector: '" + a.detector + "' must be one of 1 to 6");
  return v;
}

std::array<float, 4> StandardOf(const Args& a) {
  std::array<float, 4> v{};
  std::stringstream in(a.standard);
  std::string part;
  size_t count = 0;
  while (std::getline(in, part, ',')) {
    if (count == 4) break;
    try {
      v[count] = ParseValue(part, kStandardUnits[count]);
    } catch (const BadValue& e) {
      throw UsageError(std::string("--standard: ") + e.what());
    }
    if (!(v[count] > 0)) throw UsageError("--standard: '" + part + "' must be greater than 0");
    ++count;
  }
  if (count != 4 || std::count(a.standard.begin(), a.standard.end(), ',') != 3)
    throw UsageError("--standard: give four values R1,C1,R2,C2");
  return v;
}

// NAME or NAME.LKR under the design-file name rules; the file name with its extension.
std::string DesignFileName(const std::string& option, const std::string& typed) {
  const std::string name = WithoutDesignExtension(NormalizeDesignName(typed));
  if (!IsDesignName(name))
    throw UsageError(option + ": '" + typed +
                     "' is not a design name (1 to 8 letters, digits or _-!#$%&'()@^{}~)");
  return name + std::string(kDesignExtension);
}

// "YYYY-MM-DDTHH:MM:SS" (or a blank for the T).
WallTime WallTimeOf(const std::string& text) {
  WallTime t{};
  char sep = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &sep,
                  &t.hour, &t.minute, &t.second, &end) != 7 ||
      (sep != 'T' && sep != ' ') || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 ||
      t.hour > 23 || t.minute > 59 || t.second > 59 || t.year < 0 || t.hour < 0 || t.minute < 0 ||
      t.second < 0)
    throw UsageError("--at: '" + text + "' is not a date and time YYYY-MM-DDTHH:MM:SS");
  return t;
}

float ValueIn(const std::string& option, const std::string& text, Unit unit) {
  try {
    return ParseValue(text, unit);
  } catch (const BadValue& e) {
    throw UsageError(option + ": " + e.what());
  }
}

unsigned long long WholeNumberOf(const std::string& option, const std::string& text,
                                 unsigned long long lowest, unsigned long long highest) {
  unsigned long long v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || text[0] < '0' || text[0] > '9' || ec != std::errc() || ptr != end ||
      v < lowest || v > highest)
    throw UsageError(option + ": '" + text + "' must be a whole number from " +
                     std::to_string(lowest) + " to " + std::to_string(highest));
  return v;
}

float HertzOf(const std::string& option, const std::string& text) {
  float v = 0;
  try {
    v = ParseValue(text, Unit::kHertz);
  } catch (const BadValue& e) {
    throw UsageError(option + ": " + e.what());
  }
  if (!(v > 0)) throw UsageError(option + ": '" + text + "' must be greater than 0");
  return v;
}

std::optional<GridRequest> GridOf(const Args& a) {
  if (a.from.empty() && a.to.empty() && a.points.empty()) return std::nullopt;
  GridRequest grid;
  if (!a.from.empty()) grid.from_hz = HertzOf("--from", a.from);
  if (!a.to.empty()) grid.to_hz = HertzOf("--to", a.to);
  if (!a.points.empty()) {
    const std::string& p = a.points;
    if (p.size() > 6 || p.find_first_not_of("0123456789") != std::string::npos || std::stoi(p) < 2)
      throw UsageError("--points: '" + p + "' must be a whole number from 2 to 999999");
    grid.points = std::stoi(p);
  }
  if (grid.from_hz && grid.to_hz && !(*grid.to_hz > *grid.from_hz))
    throw UsageError("--to: must be above --from");
  return grid;
}

}  // namespace lokr::cli
