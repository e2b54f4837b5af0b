// lokr plot: the Bode plot, the step response, the tolerance histograms, the phase noise
// or the lock of a design as a picture file, the jitter over lokr optimize's search with
// its optimum, or the plot screen's own page.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "cli/chargepump/cp_lock_options.h"
#include "cli/chargepump/cp_lock_picture.h"
#include "cli/command_output.h"
#include "cli/commands/finished_design.h"
#include "cli/commands/optimize_search.h"
#include "cli/commands/sub_commands.h"
#include "cli/noise_output.h"
#include "cli/number_text.h"
#include "cli/options/noise_options.h"
#include "cli/options/tolerance_options.h"
#include "cli/plot_pictures.h"
#include "cli/usage_error.h"
#include "engine/active_loop.h"
#include "files/design_file.h"
#include "files/new_files.h"
#include "noise/phase_noise.h"
#include "pictures/optimize_picture.h"

namespace lokr::cli {

namespace {

// Holds the options of every kind of picture at once, since the parser accepts them together.
// PlotRunOf then refuses those that do not belong to the picture asked for.
struct PlotOptions {
  DesignOptions design;
  ToleranceOptions tolerance;
  // Shared by --noise and --optimize, which both need the noise sources and the band.
  NoiseOptions noise;
  // The picture file, which plot, its size and theme, or the screen's page.
  std::string picture_file, size, theme, from, to;
  bool bode = false, step = false, screen = false;
  bool tolerance_plot = false, noise_plot = false;
  // A frequency jump in time (lokr lock's run options).
  bool lock_plot = false;
  CpLockTexts lock;
  // The jitter over a search (lokr optimize's options; --bw and --pm as ranges).
  bool optimize_plot = false;
  std::string min_pm;
};

// What the picture needs besides the design, read before the design runs so that bad
// usage is found before anything runs or is written.
struct PlotRun {
  PlotRequest plot;
  // Set only when that analysis is the picture asked for. PrintPlot chooses its branch by whether
  // these hold a value, so filling one for another picture would change what is drawn.
  std::optional<ToleranceSettings> tolerance;
  std::optional<NoiseRequest> noise;
};

// The analyses' options belong to their pictures.
void RefuseAnalysisOptions(const PlotOptions& a) {
  const ToleranceOptions& t = a.tolerance;
  const NoiseOptions& n = a.noise;
  // Each option's name is paired with a pointer to its typed text, and a text that is not empty
  // counts as given. An option added to ToleranceOptions needs a row here too, or it would be
  // accepted and ignored with other pictures.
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
      if (!text->empty()) throw UsageError(option, "only with --tolerance");
  // The optimize picture is let through as well, because its search reads the same sources and
  // band.
  if (!a.noise_plot && !a.optimize_plot)
    for (const auto& [option, text] : noise)
      if (!text->empty()) throw UsageError(option, "only with --noise");
}

// Makes all the checks that need no design, and throws UsageError at the first that fails. The
// lock and optimize pictures are not among the flags handed to PlotRequestOf, so their clashes
// with other pictures are checked here.
PlotRun PlotRunOf(const PlotOptions& a) {
  PlotRun r{PlotRequestOf({a.picture_file, a.size, a.theme, a.from, a.to, a.bode, a.step, a.screen,
                           a.tolerance_plot, a.noise_plot}),
            std::nullopt, std::nullopt};
  RefuseAnalysisOptions(a);
  if (a.lock_plot && (a.step || a.tolerance_plot || a.noise_plot || a.screen))
    throw UsageError("--lock", "give one of --bode, --step, --tolerance, --noise and --lock");
  // FirstLockRunOption gives the name of a lock option that was typed, or an empty string when
  // there is none, so the error can name the very option to remove.
  if (const std::string option = FirstLockRunOption(a.lock); !a.lock_plot && !option.empty())
    throw UsageError(option, "only with --lock");
  if (a.optimize_plot && (a.step || a.tolerance_plot || a.noise_plot || a.screen || a.lock_plot))
    throw UsageError("--optimize",
                     "give one of --bode, --step, --tolerance, --noise, --lock and --optimize");
  // The error names --from if it was typed, and --to only when that alone was given.
  if (a.optimize_plot && (!a.from.empty() || !a.to.empty()))
    throw UsageError(a.from.empty() ? "--to" : "--from",
                     "not with --optimize: --bw gives the bandwidths searched");
  if (!a.optimize_plot && !a.min_pm.empty()) throw UsageError("--min-pm", "only with --optimize");
  if (r.plot.tolerance) r.tolerance = ToleranceSettingsOf(a.tolerance);
  // --from and --to do double duty: for the noise picture they also go into the noise request as
  // the limits of its offsets.
  if (r.plot.noise) r.noise = NoiseRequestOf(a.noise, {a.from, a.to, ""});
  return r;
}

// The design's name for a picture's title: the design file's NAME, else LOKR.
std::string PictureName(const PlotOptions& a) {
  // Only the last part of the path is used, so a folder never reaches the title. The name is
  // normalised before its extension is taken off.
  const std::string& file = a.design.loaded.file;
  if (file.empty()) return "LOKR";
  return WithoutDesignExtension(
      NormalizeDesignName(std::filesystem::path(file).filename().string()));
}

// The picture, written whole over FILE.
int PrintPlot(const PlotOptions& a, const PlotRun& r, const DesignRun& run) {
  // The picture is built completely in memory and the file is touched only afterwards. If an
  // analysis or the drawing throws, an existing picture under that name is left as it was.
  std::string bytes;
  if (r.tolerance) {
    // The loop is passed twice below: Parts() gives the nominal components, and the object itself
    // gives the figures worked out from them.
    const ActiveLoopFigures loop(run.ds);
    bytes = TolerancePlotBytes(
        r.plot, *r.tolerance,
        RunToleranceAnalysis(loop.Parts(), loop, *r.tolerance, CommandStopToken()), PictureName(a));
  } else if (a.lock_plot) {
    bytes = ActiveLockPlotBytes(r.plot, a.lock, run.ds, PictureName(a));
  } else if (r.noise) {
    noise::PhaseNoiseResult result = RunNoise(*r.noise, run.ds);
    // The notes read the result, so they have to be printed before it is moved into
    // NoisePlotBytes.
    for (const std::string& note : NoiseNotes(result, run.ds)) PrintError("lokr: note: " + note);
    bytes = NoisePlotBytes(r.plot, run.ds, std::move(result), PictureName(a));
  } else {
    // Whatever is left, the Bode plot, the step response or the screen's page, is told apart by
    // r.plot. This branch takes the whole run, where the others need only run.ds.
    bytes = PlotBytes(r.plot, run, ClosedLoopSetting(), PictureName(a));
  }
  ReplaceFile(r.plot.output, bytes);
  Print("Saved " + r.plot.output + "\n");
  return 0;
}

// The jitter over the search with the optimum marked, the best design's noise as lokr
// optimize reports it.
int PrintOptimizePlot(const std::string& command, const PlotOptions& a, const PlotRun& r) {
  // The search comes before RunToResults because it supplies the design to run, and its errors
  // appear before any design output. Here --bw and --pm may be ranges, which is why this picture
  // does not take a.design straight to RunToResults as the others do.
  const ActiveOptimization o = SearchActiveOptimum(a.design, a.noise, a.min_pm);
  return RunToResults(command, o.best_design, false, [&](const Json&, const DesignRun& run) {
    NoiseRequest best = o.request;
    // As only the integrated noise is wanted, the fewest points do; the copy leaves the search's
    // request unchanged.
    best.points_per_decade = 1;
    const noise::IntegratedNoise in = RunNoise(best, run.ds).integrated;
    // Copied because r is const and the title's name has still to be filled in.
    pictures::PictureOptions options = r.plot.options;
    options.name = PictureName(a);
    // The curve comes from the search, but the marked optimum takes its jitter from the noise run
    // on the finished design, at the BW and PM already rounded to floats.
    const pictures::OptimizeChart chart{
        .bandwidth_symbol = "BW",
        .scan = o.search.scan,
        .searched_hz = o.bw,
        .optimum = {o.best_bw, o.best_pm, in.jitter_s_rms},
        .band = {in.min_hz, in.max_hz},
        .min_pm_deg = o.min_pm_deg,
        .max_spur_dbc = std::nullopt,
    };
    ReplaceFile(r.plot.output, pictures::OptimizePicture(chart, options).Render(r.plot.format));
    Print("Saved " + r.plot.output + "\n");
    return 0;
  });
}

// PlotRunOf comes first for every picture, so a wrong mix of options is refused before a search or
// a design starts.
int RunPlot(const std::string& command, const PlotOptions& a) {
  const PlotRun request = PlotRunOf(a);
  if (a.optimize_plot) return PrintOptimizePlot(command, a, request);
  return RunToResults(command, a.design, false, [&](const Json&, const DesignRun& run) {
    return PrintPlot(a, request, run);
  });
}

}  // namespace

// Each helper binds its options to fields of the shared struct, so the order here matters little
// except for names: --bw and --pm come with the design options and are not added again for
// --optimize.
void SetUpPlotCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<PlotOptions>(run);
  AddDesignOptions(sub, a->design);
  AddToleranceOptions(sub, a->tolerance);
  AddNoiseOptions(sub, a->noise);
  sub.add_option("-o", a->picture_file, "the picture file; .svg, .pdf or .png chooses the format")
      ->type_name("FILE");
  sub.add_flag("--bode", a->bode, "the Bode plot (the default)");
  sub.add_flag("--step", a->step, "the step response");
  // Bound to tolerance_plot, since the member called tolerance holds the analysis's options. The
  // noise and lock flags follow the same pattern.
  sub.add_flag("--tolerance", a->tolerance_plot,
               "the tolerance histograms of fo and the phase margin, with the tolerance "
               "options of lokr tolerance");
  sub.add_flag("--noise", a->noise_plot,
               "the phase noise of every source and the integrated jitter, with the source "
               "options of lokr noise");
  sub.add_flag("--lock", a->lock_plot, "a frequency jump in time, with lokr lock's run options");
  AddLockRunOptions(sub, a->lock);
  sub.add_flag("--optimize", a->optimize_plot,
               "the jitter against the loop bandwidth over lokr optimize's search, the "
               "optimum marked, with its options (--bw and --pm FROM:TO, --min-pm)");
  sub.add_option("--min-pm", a->min_pm,
                 "with --optimize, the least phase margin allowed [deg] (default none)")
      ->type_name("VALUE[deg]");
  sub.add_option("--size", a->size,
                 "pixels for PNG, points for SVG and PDF (default 1600x1000 px, 720x450 pt)")
      ->type_name("WxH");
  sub.add_option("--theme", a->theme, "light pages (the default) or dark slides")
      ->type_name("light|dark");
  // The default offset in the help is taken from the constant itself, so the text follows if the
  // value changes.
  sub.add_option("--from", a->from,
                 "first frequency of the Bode plot (default: the screen's range), or with "
                 "--noise the first offset (default " +
                     ShortestText(noise::kDefaultMinOffsetHz) + " Hz) [Hz]")
      ->type_name("VALUE[Hz]");
  sub.add_option("--to", a->to,
                 "last frequency of the Bode plot, or with --noise the last offset (default "
                 "FR/2) [Hz]")
      ->type_name("VALUE[Hz]");
  sub.add_flag("--screen", a->screen,
               "the plot screen's own 640x350 page in its 16 colours, as PNG");
  // Capturing a by value keeps the options alive for as long as the parser holds the callback; run
  // is only referred to and must outlive it.
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunPlot(command, *a); });
}

}  // namespace lokr::cli
