// lokr cp optimize: the crossover (and, with --pm FROM:TO, the phase margin) of least
// integrated jitter over the band for the given sources, subject to --min-pm and, with
// --leakage, --max-spur; the best loop as `cp design` prints it, the jitter there and the
// jitter over the searched range, as text, CSV or JSON.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "cli/chargepump/cp_commands.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_loop_output.h"
#include "cli/chargepump/cp_noise_options.h"
#include "cli/chargepump/cp_noise_output.h"
#include "cli/chargepump/cp_optimize.h"
#include "cli/chargepump/cp_options.h"
#include "cli/chargepump/cp_source.h"
#include "cli/command_output.h"
#include "cli/number_text.h"
#include "cli/options/output_format.h"
#include "cli/usage_error.h"
#include "cli/value_parser.h"

namespace lokr::cli {

namespace {

// Runs the jitter search and prints the best loop with the samples taken on the way. The callback
// hands the typed texts to SearchCpOptimum, which does the reading, checking and searching, and
// one of three writers then formats the result. The optimum's fc and margin come from the search,
// while the jitter shown for it comes from the final noise run on the redesigned loop. Text and
// JSON give both the optimum and the scan; CSV gives the scan alone.
struct CpOptimizeOptions {
  CpLoopOptions loop;
  CpNoiseOptions noise;
  std::string min_pm, max_spur;
  bool json = false, csv = false;
};

std::string Hz(double f) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g Hz", f);
  return text;
}

// Starts with the best loop's own report, then adds the optimum and one row for each sample of the
// scan.
std::string Text(const CpLoop& best, const noise::JitterSearch& search,
                 const noise::IntegratedNoise& in) {
  std::string out = CpLoopText(best);
  char line[240];
  // The column widths in the last format line match those of the rows below, so they must be
  // changed together.
  std::snprintf(line, sizeof line,
                "\nLeast jitter from %s to %s: %.6g s rms (phase error %.6g rad, %.6g deg rms)\n"
                "  at fc %s, PM %.6g deg\n\nJitter over the searched range:\n"
                "%14s %9s %15s\n",
                Hz(in.min_hz).c_str(), Hz(in.max_hz).c_str(), in.jitter_s_rms,
                in.phase_error_rad_rms, in.phase_error_deg_rms,
                Hz(search.best.bandwidth_hz).c_str(), search.best.pm_deg, "fc (Hz)", "PM (deg)",
                "jitter (s rms)");
  out += line;
  for (const noise::JitterSample& s : search.scan) {
    // A sample without jitter is a loop that could not be built or broke a limit. It keeps its row
    // with a dash, so the infeasible part of the range stays visible.
    if (s.jitter_s)
      std::snprintf(line, sizeof line, "%14.6g %9.4g %15.6g\n", s.bandwidth_hz, s.pm_deg,
                    *s.jitter_s);
    else
      std::snprintf(line, sizeof line, "%14.6g %9.4g %15s\n", s.bandwidth_hz, s.pm_deg, "-");
    out += line;
  }
  return out;
}

// An infeasible sample leaves its last field empty, so the line ends in a comma and still has
// three columns. A 0 there would read as a perfect loop.
std::string Csv(const noise::JitterSearch& search) {
  std::string out = "fc_hz,pm_deg,jitter_s\n";
  for (const noise::JitterSample& s : search.scan)
    out += ShortestText(s.bandwidth_hz) + "," + ShortestText(s.pm_deg) + "," +
           (s.jitter_s ? ShortestText(*s.jitter_s) : "") + "\n";
  return out;
}

// Takes the jitter from the final noise run and not from search.best, so it agrees with the phase
// error and band beside it.
Json SearchJson(const noise::JitterSearch& search, const noise::IntegratedNoise& in,
                const noise::SearchRange& fc, const noise::SearchRange& pm,
                const CpJitterLoop& limits) {
  Json out;
  out["fc_hz"] = search.best.bandwidth_hz;
  out["pm_deg"] = search.best.pm_deg;
  out["jitter_s"] = in.jitter_s_rms;
  out["phase_error_rad"] = in.phase_error_rad_rms;
  out["phase_error_deg"] = in.phase_error_deg_rms;
  out["band_hz"] = Json::array({in.min_hz, in.max_hz});
  // The ranges actually searched, defaults included; a fixed margin shows as two equal ends.
  out["searched_fc_hz"] = Json::array({fc.from, fc.to});
  out["searched_pm_deg"] = Json::array({pm.from, pm.to});
  // A limit that was not given is null, which keeps it apart from a limit of 0.
  out["min_pm_deg"] = limits.min_pm_deg ? Json(*limits.min_pm_deg) : Json(nullptr);
  out["max_spur_dbc"] = limits.max_spur_dbc ? Json(*limits.max_spur_dbc) : Json(nullptr);
  Json scan = Json::array();
  // Keeps the order of the scan and includes the infeasible samples, with a null jitter.
  for (const noise::JitterSample& s : search.scan)
    scan.push_back({{"fc_hz", s.bandwidth_hz},
                    {"pm_deg", s.pm_deg},
                    {"jitter_s", s.jitter_s ? Json(*s.jitter_s) : Json(nullptr)}});
  out["scan"] = scan;
  return out;
}

int RunOptimize(const std::string& command, const CpOptimizeOptions& a) {
  CheckOneFormat(a.json, a.csv);
  // The limits are passed by position, least margin first. Both are strings, so swapping them
  // would still compile.
  const CpOptimization o = SearchCpOptimum(a.loop, a.noise, {a.min_pm, a.max_spur});
  // The warnings concern the best loop only, not the other loops tried during the search.
  ReportCpWarnings(command, o.best);
  if (a.csv) {
    Print(Csv(o.search));
  } else if (a.json) {
    Json out = CpLoopJson(command, o.best_source, o.best);
    out["optimize"] = SearchJson(o.search, o.at_best, o.fc, o.pm, o.loop);
    PrintJson(std::move(out));
  } else {
    Print(Text(o.best, o.search, o.at_best));
  }
  return 0;
}

}  // namespace

void SetUpCpOptimizeCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<CpOptimizeOptions>(run);
  // Component options are left out, because each loop tried has its filter synthesised from
  // targets.
  AddCpLoopOptions(sub, a->loop, {.targets = true, .components = false});
  // Must follow AddCpLoopOptions, which registers --fc and --pm: get_option throws when the option
  // does not exist. Only the help changes here; the range syntax is read in SearchCpOptimum.
  sub.get_option("--fc")
      ->description("crossovers searched, FROM:TO [Hz] (default fpfd/10000 to fpfd/10)")
      ->type_name("FROM:TO");
  sub.get_option("--pm")
      ->description("phase margin [deg], or FROM:TO to search it as well (default 54.5)")
      ->type_name("DEG|FROM:TO");
  AddCpNoiseOptions(sub, a->noise);
  sub.add_option("--min-pm", a->min_pm, "least phase margin allowed [deg] (default none)")
      ->type_name("VALUE[deg]");
  // This only stores the text. That the limit needs --leakage is checked in SearchCpOptimum, once
  // the loop has been read.
  sub.add_option("--max-spur", a->max_spur,
                 "most reference spur allowed at fpfd, 2 fpfd and 3 fpfd, with --leakage [dBc] "
                 "(default none)")
      ->type_name("DBC");
  sub.add_flag("--csv", a->csv, "the jitter over the searched range, a line a loop");
  AddJsonFlag(sub, a->json);
  // Holds its own copy of the options handle and of the command name, but refers to run, which
  // must still exist when the parse calls back.
  sub.callback([a, &run, command = CpCommandName(sub)] {
    run.status = RunCpCommand(command, [&] { return RunOptimize(command, *a); });
  });
}

}  // namespace lokr::cli
