#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "cli/design_json.h"
#include "cli/design_run.h"
#include "cli/number_text.h"
#include "cli/parameters.h"
#include "cli/sweep_table.h"
#include "cli/text_output.h"
#include "cli/value_parser.h"
#include "core/failure.h"
#include "core/failure_text.h"
#include "engine/detector_type.h"
#include "engine/sample_values.h"
#include "files/config_files.h"
#include "files/design_file.h"
#include "files/new_files.h"
#include "netlist/ngspice_deck.h"
#include "platform/clock.h"
#include "platform/system_printers.h"
#include "report/report_text.h"

namespace lokr::cli {

namespace {

constexpr std::string_view kCommands[] = {"design", "analyze", "sweep",
                                          "report", "netlist", "plot"};

// Bad usage or a bad value; the message starts with the option's name.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A numbered failure met before the design ran (a file that cannot be read).
struct EarlyFailure {
  int number;
};

enum class Source { kNewDesign, kOldDesign };

struct Args {
  std::string command;
  Source source = Source::kNewDesign;
  std::map<std::string, std::string> values;  // option -> the text typed
  std::string detector, standard, file, json_in, output_name;
  std::string from, to, points;
  bool json = false, csv = false, accept_corrections = false;
  bool printer = false;
  std::string at;
  PlotOptionTexts plot;
};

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
  std::string name = NormalizeDesignName(typed);
  if (name.size() > 4 && name.ends_with(".LKR")) name.resize(name.size() - 4);
  if (!IsDesignName(name))
    throw UsageError(option + ": '" + typed +
                     "' is not a design name (1 to 8 letters, digits or _-!#$%&'()@^{}~)");
  return name + ".LKR";
}

DesignValues ValuesFromJsonInput(const std::string& source) {
  std::string text;
  if (source == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw UsageError("--json-in: cannot read '" + source + "'");
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  DesignValues values{};
  try {
    values = DesignValuesFromJson(Json::parse(text));
  } catch (const Json::exception& e) {
    throw UsageError(std::string("--json-in: ") + e.what());
  } catch (const BadJson& e) {
    throw UsageError(std::string("--json-in: ") + e.what());
  }
  // The same check as a design file's: every component and loop value positive.
  for (int i = 0; i < kDesignFileNumbers; ++i)
    if (i != 11 && !(values[i] > 0)) throw EarlyFailure{error::kIncorrectData};
  return values;
}

DesignValues ValuesFromFile(const std::string& typed) {
  const std::filesystem::path path(typed);
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::current_path();
  const std::string name = DesignFileName("file", path.filename().string());
  try {
    return ReadDesignFile(folder, name);
  } catch (const Failure& f) {
    throw EarlyFailure{f.number()};
  }
}

// LOKR.CFG's closed-loop setting when the file is in the current folder, else the default.
int ClosedLoopSetting() {
  PlotConfig config;
  try {
    ReadPlotConfig(std::filesystem::current_path(), config);
  } catch (const Failure& f) {
    if (f.number() != error::kFileNotFound) throw EarlyFailure{f.number()};
  }
  return ClosedLoopFactorSetting(config);
}

Json InputsJson(const Args& a, const std::span<const Parameter> table) {
  Json in;
  for (const Parameter& p : table) in[std::string(p.json_key)] = static_cast<double>(ValueOf(a, p));
  in["detector_type"] = static_cast<double>(DetectorOf(a));
  return in;
}

DesignRun RunDesign(const Args& a, Json& inputs) {
  RunOptions options;
  options.accept_corrections = a.accept_corrections;
  options.closed_loop_times_n = ClosedLoopSetting();
  if (!a.file.empty() || !a.json_in.empty()) {
    if (!a.file.empty() && !a.json_in.empty())
      throw UsageError("--json-in: give a design file or --json-in, not both");
    const DesignValues values =
        a.file.empty() ? ValuesFromJsonInput(a.json_in) : ValuesFromFile(a.file);
    inputs = Json::object();
    if (!a.file.empty())
      inputs["file"] = a.file;
    else
      inputs["json_in"] = a.json_in;
    return RunLoadedDesign(values, options);
  }
  if (a.source == Source::kOldDesign) {
    OldDesignInputs in;
    for (size_t i = 0; i < in.value.size(); ++i) in.value[i] = ValueOf(a, kOldDesignParameters[i]);
    in.detector_type = DetectorOf(a);
    inputs = InputsJson(a, kOldDesignParameters);
    return RunOldDesign(in, options);
  }
  NewDesignInputs in;
  for (int field = 1; field <= 10; ++field)
    in.field[field] = ValueOf(a, kDesignParameters[field - 1]);
  in.r2_ohm = ValueOf(a, kDesignParameters[10]);
  in.detector_type = DetectorOf(a);
  if (!a.standard.empty()) in.standard = StandardOf(a);
  inputs = InputsJson(a, kDesignParameters);
  if (in.standard) {
    inputs["standard"] = {{"r1_ohm", static_cast<double>((*in.standard)[0])},
                          {"c1_f", static_cast<double>((*in.standard)[1])},
                          {"r2_ohm", static_cast<double>((*in.standard)[2])},
                          {"c2_f", static_cast<double>((*in.standard)[3])}};
  }
  return RunNewDesign(in, options);
}

void ReportWarnings(const DesignRun& run) {
  for (const WarningEvent& w : run.warnings) {
    std::string line = "lokr: warning " + std::to_string(w.code) + ": " + WarningMeaning(w.code);
    if (w.corrected) line += " (corrected: " + CorrectionText(w.code) + ")";
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  if (run.stopped_at_warning)
    std::fprintf(stderr, "lokr: stopped at warning %d: the design needs other values\n",
                 run.stopped_at_warning);
}

int ReportFailure(int number) {
  std::fprintf(stderr, "lokr: error %d: %s\n", number, FailureTextLine(number).c_str());
  return 1;
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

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

std::vector<SweepRow> SweepRowsFor(const Args& a, const DesignRun& run, int closed_loop_times_n) {
  if (a.from.empty() && a.to.empty() && a.points.empty()) return PlotSweepRows(run.sweep);
  const float first = run.sweep.empty() ? 1 : run.sweep.front().f;
  const float last = run.sweep.empty() ? 1 : run.sweep.back().f;
  float from = first, to = last;
  int points = kBodeSweepPoints;
  if (!a.from.empty()) from = HertzOf("--from", a.from);
  if (!a.to.empty()) to = HertzOf("--to", a.to);
  if (!a.points.empty()) {
    const std::string& p = a.points;
    if (p.empty() || p.size() > 6 || p.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(p) < 2)
      throw UsageError("--points: '" + p + "' must be a whole number from 2 to 999999");
    points = std::stoi(p);
  }
  if (!(from > 0)) throw UsageError("--from: must be greater than 0");
  if (!(to > from)) throw UsageError("--to: must be above --from");
  return GridSweepRows(run.ds, from, to, points, closed_loop_times_n);
}

// The design's name for a picture's title: the design file's NAME, else LOKR.
std::string PictureName(const Args& a) {
  if (a.file.empty()) return "LOKR";
  std::string name = NormalizeDesignName(std::filesystem::path(a.file).filename().string());
  if (name.size() > 4 && name.ends_with(".LKR")) name.resize(name.size() - 4);
  return name;
}

int Execute(Args& a, const ScreenPageWriter& screen_page) {
  // Usage is checked in full before anything runs or is written.
  std::string output_file;
  if (!a.output_name.empty()) output_file = DesignFileName("-o", a.output_name);
  std::optional<PlotRequest> plot;
  if (a.command == "plot") {
    try {
      plot = PlotRequestOf(a.plot);
    } catch (const BadPlotOption& e) {
      throw UsageError(e.what());
    }
  }
  if (a.json && a.csv) throw UsageError("--csv: give --json or --csv, not both");

  Json inputs;
  DesignRun run = RunDesign(a, inputs);
  ReportWarnings(run);
  if (run.failure) {
    if (a.json) Print(JsonText(DesignJson(a.command, inputs, run)));
    return ReportFailure(*run.failure);
  }
  if (!run.completed()) {
    if (a.json)
      Print(JsonText(DesignJson(a.command, inputs, run)));
    else
      Print(DesignText(run));
    return 3;
  }

  if (a.command == "design" || a.command == "analyze") {
    if (!output_file.empty()) {
      try {
        WriteDesignFile(std::filesystem::current_path(), output_file,
                        DesignFileText(DesignFileValues(run.ds)));
      } catch (const Failure& f) {
        return ReportFailure(f.number());
      }
    }
    Json out = DesignJson(a.command, inputs, run);
    if (!output_file.empty()) out["saved"] = output_file;
    Print(a.json ? JsonText(out) : DesignText(run));
    if (!output_file.empty() && !a.json) std::printf("Saved %s\n", output_file.c_str());
    return 0;
  }
  if (a.command == "sweep") {
    std::vector<SweepRow> rows;
    try {
      rows = SweepRowsFor(a, run, ClosedLoopSetting());
    } catch (const Failure& f) {
      return ReportFailure(f.number());
    }
    if (a.csv) {
      Print(SweepCsv(rows));
    } else if (a.json) {
      Json out = DesignJson(a.command, inputs, run);
      out["sweep"] = SweepJson(rows);
      Print(JsonText(out));
    } else {
      Print(SweepText(rows));
    }
    return 0;
  }
  if (a.command == "netlist") {
    NetlistOptions options;
    options.title = a.file.empty() ? "LOKR design" : "LOKR design " + a.file;
    if (!a.from.empty()) options.from_hz = HertzOf("--from", a.from);
    if (!a.to.empty()) options.to_hz = HertzOf("--to", a.to);
    if (options.from_hz && options.to_hz && !(*options.to_hz > *options.from_hz))
      throw UsageError("--to: must be above --from");
    try {
      Print(NgspiceDeck(run.ds, options));
    } catch (const Failure& f) {
      return ReportFailure(f.number());
    } catch (const std::invalid_argument& e) {
      throw UsageError(std::string("netlist: ") + e.what());
    }
    return 0;
  }
  if (plot) {
    try {
      const std::string bytes =
          PlotBytes(*plot, run, ClosedLoopSetting(), PictureName(a), screen_page);
      ReplaceFile(plot->output, bytes);
    } catch (const Failure& f) {
      return ReportFailure(f.number());
    }
    std::printf("Saved %s\n", plot->output.c_str());
    return 0;
  }
  if (a.command == "report") {
    DisplayConfig display;
    try {
      ReadDisplayConfig(std::filesystem::current_path(), display);
    } catch (const Failure& f) {
      if (f.number() != error::kFileNotFound) return ReportFailure(f.number());
    }
    std::string heading;
    int column = 0;
    if (const DetectorInfo* d = FindDetector(run.ds.DetectorType)) {
      heading = std::string(d->heading);
      column = d->heading_column;
    }
    SystemClock clock;
    const WallTime now = a.at.empty() ? clock.Now() : WallTimeOf(a.at);
    try {
      const std::string text =
          ReportText(ReportInputs{run.ds, heading, column, display.FormFeedSetting, now});
      if (!a.printer) {
        Print(text);
        return 0;
      }
      auto printers = MakeSystemPrinters(std::filesystem::current_path());
      std::unique_ptr<PrinterPort> port = printers->Open(1);
      port->Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
      port->Close();
    } catch (const Failure& f) {
      return ReportFailure(f.number());
    }
    return 0;
  }
  throw UsageError(a.command + ": unknown command");
}

}  // namespace

bool IsSubCommand(std::string_view word) {
  for (std::string_view c : kCommands)
    if (word == c) return true;
  return false;
}

const char* SubCommandSummary() {
  return "Sub-commands (lokr COMMAND --help for each one's options):\n"
         "  design   a new design from the loop's parameters, through R2 or standard values\n"
         "  analyze  an existing filter, a design file (NAME.LKR) or a design as JSON\n"
         "  sweep    the Bode sweep as a table (--csv, --json)\n"
         "  report   the printed report, to standard output or a printer\n"
         "  netlist  an ngspice deck of the loop filter\n"
         "  plot     the Bode plot or the step response as an SVG, PDF or PNG picture\n";
}

int RunCommandLine(int argc, char** argv, const ScreenPageWriter& screen_page) {
  Args a;
  a.command = argv[1];
  CLI::App app("LOKR Version 2.00 - design of type II, third-order phase-locked loops", "lokr");
  app.require_subcommand(1);
  CLI::App* sub = nullptr;
  if (a.command == "design") {
    sub = app.add_subcommand(
        "design", "A new design from the loop's parameters, as parameter entry takes them");
    AddNewDesign(*sub, a);
  } else if (a.command == "analyze") {
    a.source = Source::kOldDesign;
    sub = app.add_subcommand("analyze",
                             "An existing filter and loop, a design file or a design as JSON");
    AddParameters(*sub, a, kOldDesignParameters);
    AddLoadedDesign(*sub, a);
  } else {
    const char* what = a.command == "sweep"    ? "The Bode sweep of a design as a table"
                       : a.command == "report" ? "The printed report of a design"
                       : a.command == "plot"
                           ? "The Bode plot or the step response of a design as a picture"
                           : "An ngspice deck of a design's loop filter";
    sub = app.add_subcommand(a.command, what);
    AddNewDesign(*sub, a);
    AddLoadedDesign(*sub, a);
  }
  AddAnalysisFlags(*sub, a);
  if (a.command == "design" || a.command == "analyze") {
    sub->add_option("-o", a.output_name, "save NAME.LKR in the current folder, as F5 does")
        ->type_name("NAME");
  }
  if (a.command != "report" && a.command != "netlist" && a.command != "plot")
    sub->add_flag("--json", a.json, "one JSON object instead of text");
  if (a.command == "plot") {
    PlotOptionTexts& p = a.plot;
    sub->add_option("-o", p.output, "the picture file; .svg, .pdf or .png chooses the format")
        ->type_name("FILE");
    sub->add_flag("--bode", p.bode, "the Bode plot (the default)");
    sub->add_flag("--step", p.step, "the step response");
    sub->add_option("--size", p.size,
                    "pixels for PNG, points for SVG and PDF (default 1600x1000 px, 720x450 pt)")
        ->type_name("WxH");
    sub->add_option("--theme", p.theme, "light pages (the default) or dark slides")
        ->type_name("light|dark");
    sub->add_option("--from", p.from,
                    "first frequency of the Bode plot [Hz] (default: the screen's range)")
        ->type_name("VALUE[Hz]");
    sub->add_option("--to", p.to, "last frequency of the Bode plot [Hz]")->type_name("VALUE[Hz]");
    sub->add_flag("--screen", p.screen,
                  "the plot screen's own 640x350 page in its 16 colours, as PNG");
  }
  if (a.command == "report") {
    sub->add_flag("--printer", a.printer,
                  "send it to the first printer as the option menu does (LOKR_LPT1, else "
                  "LPT1.PRN in the current folder) instead of standard output");
    sub->add_option("--at", a.at, "the date and time to print instead of now")
        ->type_name("YYYY-MM-DDTHH:MM:SS");
  }
  if (a.command == "netlist") {
    sub->add_option("--from", a.from,
                    "first frequency of the AC analysis [Hz] (default: the sweep's)")
        ->type_name("VALUE[Hz]");
    sub->add_option("--to", a.to, "last frequency of the AC analysis [Hz] (default: the sweep's)")
        ->type_name("VALUE[Hz]");
  }
  if (a.command == "sweep") {
    sub->add_flag("--csv", a.csv, "a header row and one line a point");
    sub->add_option("--from", a.from, "first frequency of another log-spaced grid [Hz]")
        ->type_name("VALUE[Hz]");
    sub->add_option("--to", a.to, "last frequency of that grid [Hz]")->type_name("VALUE[Hz]");
    sub->add_option("--points", a.points, "points of that grid [2 or more] (default 500)")
        ->type_name("N");
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);
    return status == 0 ? 0 : 2;
  }
  try {
    return Execute(a, screen_page);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "lokr %s: %s\n", a.command.c_str(), e.what());
    return 2;
  } catch (const EarlyFailure& f) {
    return ReportFailure(f.number);
  } catch (const Failure& f) {
    return ReportFailure(f.number());
  }
}

}  // namespace lokr::cli
