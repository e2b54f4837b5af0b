// lokr jitter: the integrated phase error and jitter of a measured spectrum, a table file
// of offset and dBc/Hz a line, at a carrier, over a band (default the table's span). Each
// segment between rows is integrated exactly as the power law the table describes.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "cli/chargepump/cp_commands.h"
#include "cli/chargepump/cp_noise_options.h"
#include "cli/command_output.h"
#include "cli/commands/sub_commands.h"
#include "cli/json_writer.h"
#include "cli/options/noise_options.h"
#include "cli/options/output_format.h"
#include "cli/usage_error.h"
#include "core/version.h"
#include "noise/spectrum_jitter.h"

namespace lokr::cli {

namespace {

struct JitterOptions {
  std::string file, carrier, band;
  bool json = false;
};

std::string Text(const std::string& file, double carrier_hz, const noise::IntegratedNoise& in) {
  char text[400];
  std::snprintf(text, sizeof text,
                "%s at a carrier of %.6g Hz, integrated from %.6g Hz to %.6g Hz:\n"
                "  phase error %.6g rad rms (%.6g deg rms)\n  jitter      %.6g s rms\n",
                file.c_str(), carrier_hz, in.min_hz, in.max_hz, in.phase_error_rad_rms,
                in.phase_error_deg_rms, in.jitter_s_rms);
  return text;
}

int RunJitter(const JitterOptions& a) {
  const double carrier_hz = FrequencyOption("--carrier", a.carrier);
  std::optional<noise::OffsetRange> band;
  if (!a.band.empty()) band = BandOption("--band", a.band);
  // A lone row says nothing of the slope: it is taken flat.
  const noise::NoiseTable table =
      NoiseTableFile("FILE", a.file, noise::kReferenceLoneSlopeDbPerDecade);
  noise::IntegratedNoise in;
  try {
    in = noise::IntegrateSpectrum(table, carrier_hz, band);
  } catch (const noise::NoiseInputError& e) {
    throw UsageError(e.range() ? "--band" : "FILE", e.range() ? e.reason() : e.what());
  }
  if (!a.json) {
    Print(Text(a.file, carrier_hz, in));
    return 0;
  }
  Json out;
  out["program"] = kVersionText;
  out["command"] = "jitter";
  out["file"] = a.file;
  out["rows"] = table.rows().size();
  out["carrier_hz"] = carrier_hz;
  out["band_hz"] = Json::array({in.min_hz, in.max_hz});
  out["phase_error_rad"] = in.phase_error_rad_rms;
  out["phase_error_deg"] = in.phase_error_deg_rms;
  out["jitter_s"] = in.jitter_s_rms;
  PrintJson(std::move(out));
  return 0;
}

}  // namespace

void SetUpJitterCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<JitterOptions>(run);
  sub.add_option("FILE", a->file, "the spectrum: offset Hz and dBc/Hz a line")->required();
  sub.add_option("--carrier", a->carrier, "the carrier's frequency [Hz]")
      ->type_name("VALUE[Hz]")
      ->required();
  sub.add_option("--band", a->band,
                 "band of the integrated phase error and jitter [Hz] (default the table's "
                 "first to last offset)")
      ->type_name("FROM:TO");
  AddJsonFlag(sub, a->json);
  sub.callback([a, &run] { run.status = RunCpCommand("jitter", [&] { return RunJitter(*a); }); });
}

}  // namespace lokr::cli
