// lokr cp optimize: the crossover (and, with --pm FROM:TO, the phase margin) of least
// integrated jitter over the band for the given sources, subject to --min-pm and, with
// --leakage, --max-spur; the best loop as `cp design` prints it, the jitter there and the
// jitter over the searched range, as text, CSV or JSON.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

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

// The crossovers searched by default: three decades below fpfd/10, where the
// continuous-time model still holds.
constexpr double kDefaultHighestFcOverFpfd = 0.1;
constexpr double kDefaultLowestFcOverFpfd = 1e-4;

struct CpOptimizeOptions {
  CpLoopOptions loop;
  CpNoiseOptions noise;
  std::string min_pm, max_spur;
  bool json = false, csv = false;
};

double Number(const std::string& option, const std::string& text, Unit unit) {
  try {
    return ParseDoubleValue(text, unit);
  } catch (const UsageError& e) {
    throw UsageError(option, e.message());
  }
}

// "FROM:TO" in degrees, or one margin; within 0 to 90 deg.
noise::SearchRange MarginRange(const std::string& text) {
  const size_t colon = text.find(':');
  const double from = Number("--pm", text.substr(0, colon), Unit::kDegrees);
  const double to =
      colon == std::string::npos ? from : Number("--pm", text.substr(colon + 1), Unit::kDegrees);
  if (!(from > 0) || !(to < 90) || !(to >= from))
    throw UsageError("--pm", "'" + text + "' must be a margin or FROM:TO within 0 to 90 deg");
  return {from, to};
}

// The text of a value typed among the loop's (empty where not typed), taken out of them.
std::string TakeValue(CpLoopOptions& loop, const std::string& key) {
  const auto it = loop.values.find(key);
  if (it == loop.values.end()) return "";
  std::string text = it->second;
  loop.values.erase(it);
  return text;
}

std::string Hz(double f) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g Hz", f);
  return text;
}

std::string Text(const CpLoop& best, const noise::JitterSearch& search,
                 const noise::IntegratedNoise& in) {
  std::string out = CpLoopText(best);
  char line[240];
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
    if (s.jitter_s)
      std::snprintf(line, sizeof line, "%14.6g %9.4g %15.6g\n", s.bandwidth_hz, s.pm_deg,
                    *s.jitter_s);
    else
      std::snprintf(line, sizeof line, "%14.6g %9.4g %15s\n", s.bandwidth_hz, s.pm_deg, "-");
    out += line;
  }
  return out;
}

std::string Csv(const noise::JitterSearch& search) {
  std::string out = "fc_hz,pm_deg,jitter_s\n";
  for (const noise::JitterSample& s : search.scan)
    out += ShortestText(s.bandwidth_hz) + "," + ShortestText(s.pm_deg) + "," +
           (s.jitter_s ? ShortestText(*s.jitter_s) : "") + "\n";
  return out;
}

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
  out["searched_fc_hz"] = Json::array({fc.from, fc.to});
  out["searched_pm_deg"] = Json::array({pm.from, pm.to});
  out["min_pm_deg"] = limits.min_pm_deg ? Json(*limits.min_pm_deg) : Json(nullptr);
  out["max_spur_dbc"] = limits.max_spur_dbc ? Json(*limits.max_spur_dbc) : Json(nullptr);
  Json scan = Json::array();
  for (const noise::JitterSample& s : search.scan)
    scan.push_back({{"fc_hz", s.bandwidth_hz},
                    {"pm_deg", s.pm_deg},
                    {"jitter_s", s.jitter_s ? Json(*s.jitter_s) : Json(nullptr)}});
  out["scan"] = scan;
  return out;
}

int RunOptimize(const std::string& command, const CpOptimizeOptions& a) {
  CheckOneFormat(a.json, a.csv);
  CpLoopOptions loop_options = a.loop;
  const std::string fc_text = TakeValue(loop_options, "fc_hz");
  const std::string pm_text = TakeValue(loop_options, "pm_deg");
  const CpNoiseRequest request = CpNoiseRequestOf(a.noise);
  CpSource source = ReadCpSource(loop_options);
  const CpLoop start = MakeCpLoop(source, CpFilterFrom::kSynthesis);
  const double fpfd = start.parts.fpfd;
  // The search sets the crossover, a target of its own: gamma is then 1 unless given, as
  // `cp design --fc` takes it, so that the optimum designs again by its fc and PM.
  chargepump::SynthesisTargets targets = *start.design.targets;
  const auto gamma = a.loop.values.find("gamma");
  const bool gamma_typed = gamma != a.loop.values.end() && !gamma->second.empty();
  if (source.origin.kind == CpOrigin::Kind::kOptions && !gamma_typed) {
    targets.gamma = kOwnTargetsGamma;
    if (source.inputs.contains("gamma")) source.inputs["gamma"] = kOwnTargetsGamma;
  }
  source.inputs.erase("fc_hz");
  if (pm_text.find(':') != std::string::npos) source.inputs.erase("pm_deg");

  noise::SearchRange fc{kDefaultLowestFcOverFpfd * fpfd, kDefaultHighestFcOverFpfd * fpfd};
  if (!fc_text.empty()) {
    if (fc_text.find(':') == std::string::npos)
      throw UsageError("--fc", "'" + fc_text + "' must be the range searched, FROM:TO");
    const noise::OffsetRange r = BandOption("--fc", fc_text);
    fc = {r.min_hz, r.max_hz};
  }
  const noise::SearchRange pm =
      pm_text.empty() ? noise::SearchRange{targets.pm_deg, targets.pm_deg} : MarginRange(pm_text);

  CpJitterLoop jitter_loop{
      .parts = start.parts,
      .kind = start.design.kind,
      .targets = targets,
      .reference_hz = ReferenceHz(start),
      .sources = request.sources,
      .band = request.band.value_or(DefaultCpBand(fpfd, noise::kDefaultMinOffsetHz)),
      .leakage_a = start.design.leakage_a,
  };
  if (!a.min_pm.empty()) jitter_loop.min_pm_deg = Number("--min-pm", a.min_pm, Unit::kDegrees);
  if (!a.max_spur.empty()) {
    if (!start.design.leakage_a)
      throw UsageError("--max-spur", "needs --leakage, the current whose spurs it limits");
    jitter_loop.max_spur_dbc = Number("--max-spur", a.max_spur, Unit::kRatio);
  }

  noise::JitterSearch search;
  try {
    search = noise::MinimiseJitter(CpJitterOf(jitter_loop), fc, pm);
  } catch (const noise::NoiseInputError& e) {
    if (e.range() == noise::RefusedRange::kBand) throw UsageError("--band", e.reason());
    throw UsageError("--fc", e.what());
  }
  if (!search.best.jitter_s)
    throw UsageError("--fc",
                     "no loop in the range searched meets --min-pm and --max-spur, or "
                     "has positive components: widen the range or ease the limits");

  CpSource best_source = source;
  best_source.design.targets = targets;
  best_source.design.targets->fc_hz = search.best.bandwidth_hz;
  best_source.design.targets->pm_deg = search.best.pm_deg;
  best_source.design.components.reset();
  const CpLoop best = MakeCpLoop(best_source, CpFilterFrom::kSynthesis);
  CpNoiseRequest best_request = request;
  best_request.band = jitter_loop.band;
  const noise::IntegratedNoise in =
      RunCpNoise(best, best_request, {.points_per_decade = 1}).integrated;
  ReportCpWarnings(command, best);
  if (a.csv) {
    Print(Csv(search));
  } else if (a.json) {
    Json out = CpLoopJson(command, best_source, best);
    out["optimize"] = SearchJson(search, in, fc, pm, jitter_loop);
    PrintJson(out);
  } else {
    Print(Text(best, search, in));
  }
  return 0;
}

}  // namespace

void SetUpCpOptimizeCommand(CLI::App& sub, CommandRun& run) {
  auto a = std::make_shared<CpOptimizeOptions>();
  AddCpLoopOptions(sub, a->loop, {.targets = true, .components = false});
  sub.get_option("--fc")
      ->description("crossovers searched, FROM:TO [Hz] (default fpfd/10000 to fpfd/10)")
      ->type_name("FROM:TO");
  sub.get_option("--pm")
      ->description("phase margin [deg], or FROM:TO to search it as well (default 54.5)")
      ->type_name("DEG|FROM:TO");
  AddCpNoiseOptions(sub, a->noise);
  sub.add_option("--min-pm", a->min_pm, "least phase margin allowed [deg] (default none)")
      ->type_name("VALUE[deg]");
  sub.add_option("--max-spur", a->max_spur,
                 "most reference spur allowed at fpfd, 2 fpfd and 3 fpfd, with --leakage [dBc] "
                 "(default none)")
      ->type_name("DBC");
  sub.add_flag("--csv", a->csv, "the jitter over the searched range, a line a loop");
  AddJsonFlag(sub, a->json);
  sub.callback([a, &run, command = CpCommandName(sub)] {
    run.status = RunCpCommand(command, [&] { return RunOptimize(command, *a); });
  });
}

}  // namespace lokr::cli
