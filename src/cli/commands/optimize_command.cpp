// lokr optimize: the active loop's bandwidth BW (and, with --pm FROM:TO, its phase margin)
// of least integrated jitter over the band for the sources of `lokr noise`, subject to
// --min-pm; the best design as `lokr design` prints it, the jitter there and the jitter
// over the searched range, as text, CSV or JSON.

#include <cstdio>
#include <memory>
#include <string>

#include "cli/active_optimize.h"
#include "cli/command_output.h"
#include "cli/commands/finished_design.h"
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

// The bandwidths searched by default: three decades below FR/10.
constexpr double kDefaultHighestBwOverFr = 0.1;
constexpr double kDefaultLowestBwOverFr = 1e-4;

struct OptimizeOptions {
  DesignOptions design;
  NoiseOptions noise;
  std::string min_pm;
  bool json = false, csv = false;
};

// The text typed for a parameter (empty where not typed), taken out of the values.
std::string TakeValue(DesignParameters& p, const std::string& option) {
  const auto it = p.values.find(option);
  if (it == p.values.end()) return "";
  std::string text = it->second;
  it->second.clear();  // left out: parameter entry's sample value
  return text;
}

// "FROM:TO", or one value (from == to); each above 0.
noise::SearchRange RangeOf(const std::string& option, const std::string& text, Unit unit,
                           double fallback_from, double fallback_to) {
  if (text.empty()) return {fallback_from, fallback_to};
  const size_t colon = text.find(':');
  const double from = ValueIn(option, text.substr(0, colon), unit);
  const double to =
      colon == std::string::npos ? from : ValueIn(option, text.substr(colon + 1), unit);
  if (!(from > 0) || !(to >= from))
    throw UsageError(option, "'" + text + "' must be a value or FROM:TO, above 0");
  return {from, to};
}

std::string Csv(const noise::JitterSearch& search) {
  std::string out = "bw_hz,pm_deg,jitter_s\n";
  for (const noise::JitterSample& s : search.scan)
    out += ShortestText(s.bandwidth_hz) + "," + ShortestText(s.pm_deg) + "," +
           (s.jitter_s ? ShortestText(*s.jitter_s) : "") + "\n";
  return out;
}

std::string Text(const DesignRun& run, const noise::JitterSearch& search,
                 const noise::IntegratedNoise& in, float bw, float pm) {
  std::string out = DesignText(run);
  char line[400];
  std::snprintf(line, sizeof line,
                "\nLeast jitter from %.6g Hz to %.6g Hz: %.6g s rms (phase error %.6g rad, %.6g "
                "deg rms)\n  at BW %.6g Hz, PM %.6g deg\n\nJitter over the searched range:\n"
                "%14s %9s %15s\n",
                in.min_hz, in.max_hz, in.jitter_s_rms, in.phase_error_rad_rms,
                in.phase_error_deg_rms, double{bw}, double{pm}, "BW (Hz)", "PM (deg)",
                "jitter (s rms)");
  out += line;
  for (const noise::JitterSample& s : search.scan) {
    if (s.jitter_s)
      std::snprintf(line, sizeof line, "%14.6g %9.4g %15.6g\n", s.bandwidth_hz, s.pm_deg,
                    *s.jitter_s);
    else
      std::snprintf(line, sizeof line, "%14.6g %9.4g %15s\n", s.bandwidth_hz, s.pm_deg, "-");
    out += line;
  }
  return out;
}

int RunOptimize(const std::string& command, const OptimizeOptions& a) {
  CheckOneFormat(a.json, a.csv);
  OptimizeOptions base = a;
  const std::string bw_text = TakeValue(base.design.parameters, "bw");
  const std::string pm_text = TakeValue(base.design.parameters, "pm");
  const NoiseRequest request = NoiseRequestOf(a.noise, GridTexts{});
  const DesignSource source = ReadDesignSource(base.design);
  const auto& design = std::get<NewDesignInputs>(source.design);
  const double fr = design.field[10];
  const noise::SearchRange bw = RangeOf("--bw", bw_text, Unit::kHertz, kDefaultLowestBwOverFr * fr,
                                        kDefaultHighestBwOverFr * fr);
  const noise::SearchRange pm =
      RangeOf("--pm", pm_text, Unit::kDegrees, design.field[1], design.field[1]);
  ActiveJitterLoop loop{design, source.options, request.sources, request.band, std::nullopt};
  if (!a.min_pm.empty()) loop.min_pm_deg = ValueIn("--min-pm", a.min_pm, Unit::kDegrees);

  noise::JitterSearch search;
  try {
    search = noise::MinimiseJitter(ActiveJitterOf(loop), bw, pm);
  } catch (const noise::NoiseInputError& e) {
    if (e.range() == noise::RefusedRange::kBand) throw UsageError("--band", e.reason());
    throw UsageError("--bw", e.what());
  }
  if (!search.best.jitter_s)
    throw UsageError("--bw",
                     "no design in the range searched completes or meets --min-pm: "
                     "widen the range or ease the limit");
  // The optimum as parameter entry holds it, so that `lokr design --bw --pm` makes it again.
  const float best_bw = static_cast<float>(search.best.bandwidth_hz);
  const float best_pm = static_cast<float>(search.best.pm_deg);
  base.design.parameters.values["bw"] = ShortestText(best_bw);
  base.design.parameters.values["pm"] = ShortestText(best_pm);
  return RunToResults(command, base.design, a.json, [&](const Json& inputs, const DesignRun& run) {
    NoiseRequest best = request;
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
      o["min_pm_deg"] = loop.min_pm_deg ? Json(*loop.min_pm_deg) : Json(nullptr);
      Json scan = Json::array();
      for (const noise::JitterSample& s : search.scan)
        scan.push_back({{"bw_hz", s.bandwidth_hz},
                        {"pm_deg", s.pm_deg},
                        {"jitter_s", s.jitter_s ? Json(*s.jitter_s) : Json(nullptr)}});
      o["scan"] = scan;
      out["optimize"] = o;
      PrintJson(out);
    } else {
      Print(Text(run, search, in, best_bw, best_pm));
    }
    return 0;
  });
}

}  // namespace

void SetUpOptimizeCommand(CLI::App& sub, CommandRun& run) {
  auto a = std::make_shared<OptimizeOptions>();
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
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunOptimize(command, *a); });
}

}  // namespace lokr::cli
