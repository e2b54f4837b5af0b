// lokr optimize: the active loop's bandwidth BW (and, with --pm FROM:TO, its phase margin)
// of least integrated jitter over the band for the sources of `lokr noise`, subject to
// --min-pm; the best design as `lokr design` prints it, the jitter there and the jitter
// over the searched range, as text, CSV or JSON.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "cli/active_optimize.h"
#include "cli/command_output.h"
#include "cli/commands/finished_design.h"
#include "cli/commands/optimize_search.h"
#include "cli/commands/sub_commands.h"
#include "cli/design_json.h"
#include "cli/noise_output.h"
#include "cli/number_text.h"
#include "cli/options/analysis_flags.h"
#include "cli/options/design_parameters.h"
#include "cli/options/noise_options.h"
#include "cli/options/output_format.h"
#include "cli/text_output.h"
#include "cli/usage_error.h"
#include "cli/value_parser.h"
#include "cli/value_readers.h"
#include "core/failure.h"

namespace lokr::cli {

namespace {

// Filled by the parser and read only once the callback runs. min_pm stays as typed, empty meaning
// no limit, and is parsed by SearchActiveOptimum so that a bad value is reported against its
// option.
struct OptimizeOptions {
  DesignOptions design;
  NoiseOptions noise;
  std::string min_pm;
  bool json = false, csv = false;
};

// Writes a row for each sample in the search's own order. A design without a jitter keeps its row
// and leaves the third field empty, as in "1000,45,", so every row has three columns.
std::string Csv(const noise::JitterSearch& search) {
  std::string out = "bw_hz,pm_deg,jitter_s\n";
  for (const noise::JitterSample& s : search.scan)
    out += ShortestText(s.bandwidth_hz) + "," + ShortestText(s.pm_deg) + "," +
           (s.jitter_s ? ShortestText(*s.jitter_s) : "") + "\n";
  return out;
}

// Joins three parts: the design as DesignText writes it, the jitter figures of in at bw and pm,
// and the scan as a table. The figures come from in, the noise run on the finished design, and not
// from the search's own best sample.
std::string Text(const DesignRun& run, const noise::JitterSearch& search,
                 const noise::IntegratedNoise& in, float bw, float pm) {
  std::string out = DesignText(run);
  char line[400];
  // One buffer serves the summary and each table row, so it must be appended to out before the
  // next snprintf overwrites it. The braces widen the floats to double without allowing a
  // narrowing conversion.
  std::snprintf(line, sizeof line,
                "\nLeast jitter from %.6g Hz to %.6g Hz: %.6g s rms (phase error %.6g rad, %.6g "
                "deg rms)\n  at BW %.6g Hz, PM %.6g deg\n\nJitter over the searched range:\n"
                "%14s %9s %15s\n",
                in.min_hz, in.max_hz, in.jitter_s_rms, in.phase_error_rad_rms,
                in.phase_error_deg_rms, double{bw}, double{pm}, "BW (Hz)", "PM (deg)",
                "jitter (s rms)");
  out += line;
  for (const noise::JitterSample& s : search.scan) {
    // A sample without a jitter prints "-" in a column of the same width, which keeps the table
    // aligned and shows that the design was tried.
    if (s.jitter_s)
      std::snprintf(line, sizeof line, "%14.6g %9.4g %15.6g\n", s.bandwidth_hz, s.pm_deg,
                    *s.jitter_s);
    else
      std::snprintf(line, sizeof line, "%14.6g %9.4g %15s\n", s.bandwidth_hz, s.pm_deg, "-");
    out += line;
  }
  return out;
}

// Searches first, then designs the optimum through RunToResults and prints from inside its
// callback. The callback captures by reference, so found has to stay alive until RunToResults
// returns.
int RunOptimize(const std::string& command, const OptimizeOptions& a) {
  // Checked before the search so that a clash of --json and --csv is refused before any work is
  // done.
  CheckOneFormat(a.json, a.csv);
  const ActiveOptimization found = SearchActiveOptimum(a.design, a.noise, a.min_pm);
  const NoiseRequest& request = found.request;
  const noise::JitterSearch& search = found.search;
  const noise::SearchRange &bw = found.bw, &pm = found.pm;
  const float best_bw = found.best_bw, best_pm = found.best_pm;
  const DesignOptions& base = found.best_design;
  return RunToResults(command, base, a.json, [&](const Json& inputs, const DesignRun& run) {
    NoiseRequest best = request;
    // Only the integrated figures are used here, so the copy asks for one point per decade, and
    // request stays as the search had it. The jitter is computed again on run.ds because BW and PM
    // were rounded to floats after the search; the figure printed thus belongs to the design
    // printed.
    best.points_per_decade = 1;
    const noise::IntegratedNoise in = RunNoise(best, run.ds).integrated;
    if (a.csv) {
      Print(Csv(search));
    } else if (a.json) {
      Json out = DesignJson(command, inputs, run);
      Json o;
      o["bw_hz"] = best_bw;
      o["pm_deg"] = best_pm;
      o["jitter_s"] = in.jitter_s_rms;
      o["phase_error_rad"] = in.phase_error_rad_rms;
      o["phase_error_deg"] = in.phase_error_deg_rms;
      o["band_hz"] = Json::array({in.min_hz, in.max_hz});
      o["searched_bw_hz"] = Json::array({bw.from, bw.to});
      o["searched_pm_deg"] = Json::array({pm.from, pm.to});
      // Null, not a missing key, tells a reader of the JSON that no limit was set; the scan below
      // does the same for a design without a jitter.
      o["min_pm_deg"] = found.min_pm_deg ? Json(*found.min_pm_deg) : Json(nullptr);
      Json scan = Json::array();
      for (const noise::JitterSample& s : search.scan)
        scan.push_back({{"bw_hz", s.bandwidth_hz},
                        {"pm_deg", s.pm_deg},
                        {"jitter_s", s.jitter_s ? Json(*s.jitter_s) : Json(nullptr)}});
      o["scan"] = scan;
      out["optimize"] = o;
      PrintJson(std::move(out));
    } else {
      Print(Text(run, search, in, best_bw, best_pm));
    }
    return 0;
  });
}

}  // namespace

// The design parameters must be added before the get_option calls, which look up --bw and --pm by
// name and throw if they are not registered. Only their help changes here: the text still lands in
// the parameters, where the search later reads it as a range.
void SetUpOptimizeCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<OptimizeOptions>(run);
  AddNewDesignParameters(sub, a->design.parameters);
  sub.get_option("--bw")
      ->description("loop bandwidths searched, FROM:TO [Hz] (default FR/10000 to FR/10)")
      ->type_name("FROM:TO");
  sub.get_option("--pm")
      ->description("phase margin [deg], or FROM:TO to search it as well (default 45)")
      ->type_name("DEG|FROM:TO");
  AddAnalysisFlags(sub, a->design.flags);
  AddNoiseOptions(sub, a->noise);
  sub.add_option("--min-pm", a->min_pm, "least phase margin allowed [deg] (default none)")
      ->type_name("VALUE[deg]");
  sub.add_flag("--csv", a->csv, "the jitter over the searched range, a line a design");
  AddJsonFlag(sub, a->json);
  // The callback shares ownership of the options, so they outlive this function, while run is held
  // by reference and must outlive sub.
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunOptimize(command, *a); });
}

}  // namespace lokr::cli
