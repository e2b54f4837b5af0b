// lokr cp plot: a picture of a charge-pump loop, by default its Bode plot, as an SVG, PDF
// or PNG file, or as SVG on standard output when no file is named.

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "cli/chargepump/cp_commands.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_loop_output.h"
#include "cli/chargepump/cp_noise_options.h"
#include "cli/chargepump/cp_options.h"
#include "cli/chargepump/cp_plot_pictures.h"
#include "cli/chargepump/cp_source.h"
#include "cli/chargepump/cp_tolerance_options.h"
#include "cli/command_output.h"
#include "cli/plot_pictures.h"
#include "cli/usage_error.h"
#include "cli/value_parser.h"
#include "files/new_files.h"

namespace lokr::cli {

namespace {

constexpr std::size_t kMostPictures = 8;

struct CpPlotOptions {
  CpLoopOptions loop;
  CpToleranceOptions tolerance;  // read for --tolerance
  CpNoiseOptions noise;          // read for --noise
  CpLockTexts lock;              // read for --lock
  CpOptimizeLimits limits;       // read for --optimize
  std::string from, to;
  std::string picture_file, size, theme;
  std::array<bool, kMostPictures> picked{};  // a flag a picture, in CpPictures()'s order
};

// A frequency in double, as every lokr cp command reads one.
double HertzOption(const std::string& option, const std::string& text) {
  double v = 0;
  try {
    v = ParseDoubleValue(text, Unit::kHertz);
  } catch (const UsageError& e) {
    throw UsageError(option, e.message());
  }
  if (!(v > 0)) throw UsageError(option, "'" + text + "' must be greater than 0");
  return v;
}

// The picture the flags pick, the Bode plot when none does.
const CpPicture& PickedPicture(const CpPlotOptions& a) {
  const std::span<const CpPicture> pictures = CpPictures();
  const CpPicture* picked = nullptr;
  std::string flags;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    flags += (i == 0                     ? "--"
              : i + 1 == pictures.size() ? " and --"
                                         : ", --") +
             std::string(pictures[i].flag);
    if (!a.picked[i]) continue;
    if (picked) throw UsageError("--" + std::string(pictures[i].flag), "give one of " + flags);
    picked = &pictures[i];
  }
  return picked ? *picked : pictures.front();
}

// Every option read and checked before the loop is made; without -o, the request of an
// SVG file.
CpPictureRequest RequestOf(const CpPlotOptions& a, const CpPicture& picture) {
  if (!picture.frequency_axis && (!a.from.empty() || !a.to.empty()))
    throw UsageError(a.from.empty() ? "--to" : "--from",
                     "the picture of --" + std::string(picture.flag) + " has no frequency axis");
  const PlotRequest plot = PlotRequestOf(
      {a.picture_file.empty() ? "standard-output.svg" : a.picture_file, a.size, a.theme});
  CpPictureRequest r;
  r.format = plot.format;
  r.options = plot.options;
  if (!a.from.empty()) r.from_hz = HertzOption("--from", a.from);
  if (!a.to.empty()) r.to_hz = HertzOption("--to", a.to);
  r.tolerance = CpToleranceSettingsOf(a.tolerance);
  if (picture.noise_sources) r.noise = CpNoiseRequestOf(a.noise);
  if (!picture.searches && !a.limits.min_pm.empty())
    throw UsageError("--min-pm", "only with --optimize");
  if (!picture.searches && !a.limits.max_spur.empty())
    throw UsageError("--max-spur", "only with --optimize");
  if (picture.searches && AnyCpComponentTyped(a.loop))
    throw UsageError("--optimize", "synthesises its loop at each crossover: give no components");
  r.lock = a.lock;
  // One --mash: the noise's MASH order is the lock run's fractional divider, 0 none.
  if (a.noise.mash != "0") r.lock.mash = a.noise.mash;
  return r;
}

// NAME of a design file NAME.LKP for the title line, else LOKR.
std::string PictureName(const CpOrigin& origin) {
  if (origin.kind != CpOrigin::Kind::kFile) return "LOKR";
  return std::filesystem::path(origin.name).filename().stem().string();
}

int RunPlot(const std::string& command, const CpPlotOptions& a) {
  const CpPicture& picture = PickedPicture(a);
  CpPictureRequest request = RequestOf(a, picture);
  if (picture.searches) request.optimization = SearchCpOptimum(a.loop, a.noise, a.limits);
  const CpSource source =
      request.optimization ? request.optimization->best_source : ReadCpSource(a.loop);
  const CpLoop loop = request.optimization ? request.optimization->best
                                           : MakeCpLoop(source, CpFilterFrom::kAsGiven);
  request.options.name = PictureName(source.origin);
  const std::string bytes = picture.bytes(request, loop);
  ReportCpWarnings(command, loop);
  if (a.picture_file.empty()) {
    Print(bytes);
    return 0;
  }
  ReplaceFile(a.picture_file, bytes);
  Print("Saved " + a.picture_file + "\n");
  return 0;
}

}  // namespace

void SetUpCpPlotCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<CpPlotOptions>(run);
  AddCpLoopOptions(sub, a->loop, {.targets = true, .components = true});
  AddCpToleranceOptions(sub, a->tolerance);
  AddCpNoiseOptions(sub, a->noise);
  AddCpLockOptions(sub, a->lock, false);
  sub.add_option("-o", a->picture_file,
                 "the picture file; .svg, .pdf or .png chooses the format (default: SVG on "
                 "standard output)")
      ->type_name("FILE");
  const std::span<const CpPicture> pictures = CpPictures();
  for (std::size_t i = 0; i < pictures.size() && i < kMostPictures; ++i)
    sub.add_flag("--" + std::string(pictures[i].flag), a->picked[i], pictures[i].help);
  sub.add_option("--min-pm", a->limits.min_pm,
                 "with --optimize, the least phase margin allowed [deg] (default none)")
      ->type_name("VALUE[deg]");
  sub.add_option("--max-spur", a->limits.max_spur,
                 "with --optimize, the most reference spur allowed at fpfd, 2 fpfd and 3 fpfd, "
                 "with --leakage [dBc] (default none)")
      ->type_name("DBC");
  sub.add_option("--size", a->size,
                 "pixels for PNG, points for SVG and PDF (default 1600x1000 px, 720x450 pt)")
      ->type_name("WxH");
  sub.add_option("--theme", a->theme, "light pages (the default) or dark slides")
      ->type_name("light|dark");
  sub.add_option("--from", a->from,
                 "first frequency of the Bode plot [Hz] (default the decade two below fc's)")
      ->type_name("VALUE[Hz]");
  sub.add_option("--to", a->to,
                 "last frequency of the Bode plot [Hz] (default the decade above fpfd's, at "
                 "least three above fc's)")
      ->type_name("VALUE[Hz]");
  sub.callback([a, &run, command = CpCommandName(sub)] {
    run.status = RunCpCommand(command, [&] { return RunPlot(command, *a); });
  });
}

}  // namespace lokr::cli
