/*
 * Runs the phase-noise analysis on a built loop and lays its result out as JSON or text.
 * RunCpNoise settles the defaults that depend on the comparison frequency and translates refusals
 * into option errors. The two writers share that result and take their notes from CpNoiseNotes, so
 * both report the same cuts. The spur table comes from the loop's own analysis and not from the
 * noise result.
 */
#include "cli/chargepump/cp_noise_output.h"

#include <cstdio>

#include "chargepump/loop_noise.h"
#include "cli/noise_output.h"
#include "cli/usage_error.h"

namespace lokr::cli {

double ReferenceHz(const CpLoop& loop) {
  return loop.design.fpfd_hz ? *loop.design.fpfd_hz : loop.design.fref_hz;
}

noise::PhaseNoiseResult RunCpNoise(const CpLoop& loop, const CpNoiseRequest& request,
                                   const CpNoiseGrid& grid) {
  const double fpfd = loop.parts.fpfd;
  noise::PhaseNoiseInputs in;
  in.sources = request.sources;
  in.points_per_decade = grid.points_per_decade;
  // Set before the band, whose default is worked out from the grid's first offset; --from is
  // therefore passed on to the default band.
  in.grid = noise::OffsetRange{grid.from_hz.value_or(noise::kDefaultMinOffsetHz),
                               grid.to_hz.value_or(fpfd / 2)};
  in.band = request.band.value_or(DefaultCpBand(fpfd, in.grid->min_hz));
  try {
    return noise::AnalyzePhaseNoise(
        chargepump::ChargePumpNoise(loop.parts, loop.filter, ReferenceHz(loop)), in);
  } catch (const noise::NoiseInputError& e) {
    // The analysis knows ranges and not options, so the refused range selects the option to name.
    // Other refusals keep the full message under "noise".
    if (e.range() == noise::RefusedRange::kOffsets) throw UsageError("--from/--to", e.reason());
    if (e.range() == noise::RefusedRange::kBand) throw UsageError("--band", e.reason());
    throw UsageError("noise", e.what());
  }
}

// Reads the flags set by the analysis instead of comparing the ranges again. Both cuts can be
// reported at once, and the list is empty when neither was made.
std::vector<std::string> CpNoiseNotes(const noise::PhaseNoiseResult& result, const CpLoop& loop) {
  const std::string half = HzText(loop.parts.fpfd / 2);
  const std::string why = ": the loop is modelled in continuous time, which does not hold there";
  std::vector<std::string> notes;
  if (result.grid_cut_at_half_fr)
    notes.push_back("the offsets asked for reach past fpfd/2 = " + half + " and stop there" + why);
  if (result.band_cut_at_half_fr)
    notes.push_back("the band asked for reaches past fpfd/2 = " + half + " and stops there" + why);
  return notes;
}

Json CpNoiseJson(const CpNoiseRequest& r, const CpNoiseGrid& grid,
                 const noise::PhaseNoiseResult& result, const CpLoop& loop) {
  Json out;
  out["sources"] = r.sources_json;
  out["reference_hz"] = ReferenceHz(loop);
  out["points_per_decade"] = grid.points_per_decade;
  const noise::IntegratedNoise& in = result.integrated;
  // The band as integrated, taken from the result, which may end below the one asked for.
  out["band_hz"] = Json::array({in.min_hz, in.max_hz});
  out["phase_error_rad"] = in.phase_error_rad_rms;
  out["phase_error_deg"] = in.phase_error_deg_rms;
  out["jitter_s"] = in.jitter_s_rms;
  out["points"] = NoisePointsJson(result);
  out["grid_cut_at_half_fpfd"] = result.grid_cut_at_half_fr;
  out["band_cut_at_half_fpfd"] = result.band_cut_at_half_fr;
  out["notes"] = CpNoiseNotes(result, loop);
  return out;
}

std::string CpNoiseText(const noise::PhaseNoiseResult& result, const CpLoop& loop) {
  std::string out = NoiseTableText(result, 11) + IntegratedNoiseText(result.integrated);
  char line[200];
  // Present only when the loop's analysis worked out spurs; otherwise the section is left out.
  if (const auto& spurs = loop.analysis.spurs) {
    std::snprintf(line, sizeof line, "\nReference spurs of a %.6g A leakage:\n", spurs->Ileak);
    out += line;
    // The index starts at 0 but the harmonics at 1: with fpfd at 10 MHz, dbc[0] belongs to 10 MHz
    // and dbc[2] to 30 MHz.
    for (std::size_t k = 0; k < spurs->dbc.size(); ++k) {
      std::snprintf(line, sizeof line, "  at %-14s %.2f dBc\n",
                    HzText((static_cast<double>(k) + 1) * loop.parts.fpfd).c_str(), spurs->dbc[k]);
      out += line;
    }
  }
  for (const std::string& note : CpNoiseNotes(result, loop)) out += "Note: " + note + "\n";
  return out;
}

}  // namespace lokr::cli
