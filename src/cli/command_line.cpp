#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/command_output.h"
#include "cli/design_json.h"
#include "cli/design_run.h"
#include "cli/design_source.h"
#include "cli/noise_command.h"
#include "cli/standard_command.h"
#include "cli/sweep_table.h"
#include "cli/text_output.h"
#include "cli/tolerance_command.h"
#include "core/failure.h"
#include "core/version.h"
#include "files/config_files.h"
#include "files/design_file.h"
#include "files/new_files.h"
#include "netlist/ngspice_deck.h"
#include "platform/clock.h"
#include "platform/system_printers.h"
#include "report/detector_names.h"
#include "report/report_text.h"

namespace lokr::cli {

namespace {

constexpr std::string_view kCommands[] = {"design",   "analyze",   "sweep", "report", "netlist",
                                          "standard", "tolerance", "noise", "plot"};

// Everything the command needs besides the design, read before the design runs so that
// bad usage is found before anything runs or is written.
struct Request {
  std::string output_file;  // -o
  std::optional<GridRequest> grid;
  std::optional<WallTime> at;
  std::optional<PlotRequest> plot;
  std::optional<ToleranceSettings> tolerance;
  std::optional<NoiseRequest> noise;
};

// On lokr plot the analyses' options belong to their pictures.
void RefuseAnalysisOptions(const Args& a) {
  const ToleranceArgs& t = a.tolerance;
  const NoiseArgs& n = a.noise;
  const std::pair<const char*, const std::string*> tolerance[] = {
      {"--r-tol", &t.r_tol},   {"--c-tol", &t.c_tol},       {"--kv-tol", &t.kv_tol},
      {"--kd-tol", &t.kd_tol}, {"--trials", &t.trials},     {"--seed", &t.seed},
      {"--spread", &t.spread}, {"--pm-limit", &t.pm_limit}, {"--threads", &t.threads}};
  const std::pair<const char*, const std::string*> noise[] = {{"--vco", &n.vco},
                                                              {"--vco-file", &n.vco_file},
                                                              {"--ref", &n.ref},
                                                              {"--ref-file", &n.ref_file},
                                                              {"--pd-floor", &n.pd_floor},
                                                              {"--en", &n.en},
                                                              {"--in", &n.in},
                                                              {"--temp", &n.temp},
                                                              {"--band", &n.band}};
  if (!a.tolerance_plot)
    for (const auto& [option, text] : tolerance)
      if (!text->empty()) throw UsageError(std::string(option) + ": only with --tolerance");
  if (!a.noise_plot)
    for (const auto& [option, text] : noise)
      if (!text->empty()) throw UsageError(std::string(option) + ": only with --noise");
}

Request RequestOf(const Args& a) {
  Request r;
  if (a.command == "plot") {
    try {
      r.plot = PlotRequestOf({a.picture_file, a.size, a.theme, a.from, a.to, a.bode, a.step,
                              a.screen, a.tolerance_plot, a.noise_plot});
    } catch (const BadPlotOption& e) {
      throw UsageError(e.what());
    }
    RefuseAnalysisOptions(a);
    if (r.plot->tolerance) r.tolerance = ToleranceSettingsOf(a.tolerance);
    if (r.plot->noise) r.noise = NoiseRequestOf(a);
  }
  if (!a.output_name.empty()) r.output_file = DesignFileName("-o", a.output_name);
  if (a.json && a.csv) throw UsageError("--csv: give --json or --csv, not both");
  if (!a.at.empty()) r.at = WallTimeOf(a.at);
  if (a.command == "tolerance") r.tolerance = ToleranceSettingsOf(a.tolerance);
  // The noise table's grid is its own: --points there counts a decade.
  if (a.command == "noise") r.noise = NoiseRequestOf(a);
  if (!r.noise) r.grid = GridOf(a);
  return r;
}

int PrintDesign(const Args& a, const Request& r, const Json& inputs, const DesignRun& run) {
  if (!r.output_file.empty()) {
    try {
      WriteDesignFile(std::filesystem::current_path(), r.output_file,
                      DesignFileText(DesignFileValues(run.ds)));
    } catch (const Failure& f) {
      return ReportFailure(f.number());
    }
  }
  Json out = DesignJson(a.command, inputs, run);
  if (!r.output_file.empty()) out["saved"] = r.output_file;
  Print(a.json ? JsonText(out) : DesignText(run));
  if (!r.output_file.empty() && !a.json) std::printf("Saved %s\n", r.output_file.c_str());
  return 0;
}

int PrintSweep(const Args& a, const Request& r, const Json& inputs, const DesignRun& run) {
  std::vector<SweepRow> rows;
  if (!r.grid) {
    rows = PlotSweepRows(run.sweep);
  } else {
    // Unset ends and count are the plot's.
    const float from = r.grid->from_hz.value_or(run.sweep.front().f);
    const float to = r.grid->to_hz.value_or(run.sweep.back().f);
    if (!(to > from)) throw UsageError("--to: must be above --from");
    const int points = r.grid->points ? r.grid->points : kBodeSweepPoints;
    rows = GridSweepRows(run.ds, from, to, points, ClosedLoopSetting());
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

int PrintTolerance(const Args& a, const Request& r, const Json& inputs, const DesignRun& run) {
  const ToleranceResult result = RunToleranceAnalysis(run.ds, *r.tolerance);
  if (a.json) {
    Json out = DesignJson(a.command, inputs, run);
    out["tolerance"] = ToleranceJson(*r.tolerance, result);
    Print(JsonText(out));
  } else {
    Print(ToleranceText(*r.tolerance, result));
  }
  return 0;
}

int PrintNoise(const Args& a, const Request& r, const Json& inputs, const DesignRun& run) {
  const noise::PhaseNoiseResult result = RunNoise(*r.noise, run.ds);
  if (a.csv) {
    Print(NoiseCsv(result));
    for (const std::string& note : NoiseNotes(result, run.ds))
      std::fprintf(stderr, "lokr: note: %s\n", note.c_str());
  } else if (a.json) {
    Json out = DesignJson(a.command, inputs, run);
    out["noise"] = NoiseJson(*r.noise, result, run.ds);
    Print(JsonText(out));
  } else {
    Print(NoiseText(result, run.ds));
  }
  return 0;
}

int PrintNetlist(const Args& a, const Request& r, const DesignRun& run) {
  NetlistOptions options;
  options.title = a.file.empty() ? "LOKR design" : "LOKR design " + a.file;
  if (r.grid) {
    options.from_hz = r.grid->from_hz;
    options.to_hz = r.grid->to_hz;
  }
  try {
    Print(NgspiceDeck(run.ds, options));
  } catch (const std::invalid_argument& e) {
    throw UsageError(std::string("netlist: ") + e.what());
  }
  return 0;
}

// The option menu's report: DISPLAY.CFG's form feed when the file is in the current
// folder, the detector heading the results page shows, and the time now.
int PrintReport(const Args& a, const Request& r, const DesignRun& run) {
  DisplayConfig display;
  try {
    ReadDisplayConfig(std::filesystem::current_path(), display);
  } catch (const Failure& f) {
    if (f.number() != error::kFileNotFound) throw;
  }
  std::string heading;
  int column = 0;
  if (const DetectorNames* d = FindDetectorNames(run.ds.DetectorType)) {
    heading = std::string(d->heading);
    column = d->heading_column;
  }
  SystemClock clock;
  const std::string text = ReportText(
      ReportInputs{run.ds, heading, column, display.FormFeedSetting, r.at ? *r.at : clock.Now()});
  if (!a.printer) {
    Print(text);
    return 0;
  }
  auto printers = MakeSystemPrinters(std::filesystem::current_path());
  std::unique_ptr<PrinterPort> port = printers->Open(1);
  port->Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  port->Close();
  return 0;
}

// The design's name for a picture's title: the design file's NAME, else LOKR.
std::string PictureName(const Args& a) {
  if (a.file.empty()) return "LOKR";
  return WithoutDesignExtension(
      NormalizeDesignName(std::filesystem::path(a.file).filename().string()));
}

// The picture, written whole over FILE.
int PrintPlot(const Args& a, const Request& r, const DesignRun& run,
              const ScreenPageWriter& screen_page) {
  std::string bytes;
  if (r.tolerance) {
    bytes = TolerancePlotBytes(*r.plot, run.ds, *r.tolerance,
                               RunToleranceAnalysis(run.ds, *r.tolerance), PictureName(a));
  } else if (r.noise) {
    noise::PhaseNoiseResult result = RunNoise(*r.noise, run.ds);
    for (const std::string& note : NoiseNotes(result, run.ds))
      std::fprintf(stderr, "lokr: note: %s\n", note.c_str());
    bytes = NoisePlotBytes(*r.plot, run.ds, std::move(result), PictureName(a));
  } else {
    bytes = PlotBytes(*r.plot, run, ClosedLoopSetting(), PictureName(a), screen_page);
  }
  ReplaceFile(r.plot->output, bytes);
  std::printf("Saved %s\n", r.plot->output.c_str());
  return 0;
}

int Execute(const Args& a, const ScreenPageWriter& screen_page) {
  if (a.command == "standard") return RunStandardCommand(a);
  const Request request = RequestOf(a);
  Json inputs;
  const DesignRun run = RunDesign(a, inputs);
  ReportWarnings(run);
  if (run.failure) {
    if (a.json) Print(JsonText(DesignJson(a.command, inputs, run)));
    return ReportFailure(*run.failure);
  }
  if (!run.completed()) {
    Print(a.json ? JsonText(DesignJson(a.command, inputs, run)) : DesignText(run));
    return 3;
  }
  try {
    if (a.command == "sweep") return PrintSweep(a, request, inputs, run);
    if (a.command == "netlist") return PrintNetlist(a, request, run);
    if (a.command == "report") return PrintReport(a, request, run);
    if (a.command == "plot") return PrintPlot(a, request, run, screen_page);
    if (a.command == "tolerance") return PrintTolerance(a, request, inputs, run);
    if (a.command == "noise") return PrintNoise(a, request, inputs, run);
    return PrintDesign(a, request, inputs, run);
  } catch (const Failure& f) {
    return ReportFailure(f.number());
  }
}

}  // namespace

bool IsSubCommand(std::string_view word) {
  for (std::string_view c : kCommands)
    if (word == c) return true;
  return false;
}

const char* SubCommandSummary() {
  return "Sub-commands (lokr COMMAND --help for each one's options):\n"
         "  design    a new design from the loop's parameters, through R2 or standard values\n"
         "  analyze   an existing filter, a design file (NAME.LKR) or a design as JSON\n"
         "  sweep     the Bode sweep as a table (--csv, --json)\n"
         "  report    the printed report, to standard output or a printer\n"
         "  netlist   an ngspice deck of the loop filter\n"
         "  standard  E-series standard values for R1, C1, C2, ranked; --pick N takes one\n"
         "  tolerance the figures' spread over the parts' tolerances, and the corners\n"
         "  noise     phase noise at the output from each source; integrated jitter\n"
         "  plot      the Bode plot, step response, tolerance histograms or phase noise as\n"
         "            an SVG, PDF or PNG picture\n";
}

int RunCommandLine(int argc, char** argv, const ScreenPageWriter& screen_page) {
  Args a;
  a.command = argv[1];
  CLI::App app(std::string(kVersionText) + " - design of type II, third-order phase-locked loops",
               "lokr");
  app.require_subcommand(1);
  const char* what =
      a.command == "design"
          ? "A new design from the loop's parameters, as parameter entry takes them"
      : a.command == "analyze" ? "An existing filter and loop, a design file or a design as JSON"
      : a.command == "sweep"   ? "The Bode sweep of a design as a table"
      : a.command == "report"  ? "The printed report of a design"
      : a.command == "plot"
          ? "The Bode plot, the step response, the tolerance histograms or the phase noise of a "
            "design as a picture"
      : a.command == "standard"
          ? "E-series standard values for a design's R1, C1 and C2, best first"
      : a.command == "tolerance" ? "Random trials of a design over its parts' tolerances"
      : a.command == "noise"     ? "Phase noise and jitter of a design's loop"
                                 : "An ngspice deck of a design's loop filter";
  if (a.command == "analyze") a.source = Source::kOldDesign;
  AddOptions(*app.add_subcommand(a.command, what), a);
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
    return ReportFailure(f.number, f.what);
  } catch (const Failure& f) {
    return ReportFailure(f.number());
  }
}

}  // namespace lokr::cli
