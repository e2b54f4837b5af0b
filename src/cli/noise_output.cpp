#include "cli/noise_output.h"

#include <cstdio>

#include "cli/number_text.h"
#include "cli/usage_error.h"
#include "engine/active_circuit.h"

namespace lokr::cli {

std::string HzText(double f) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g Hz", f);
  return text;
}

noise::PhaseNoiseResult RunNoise(const NoiseRequest& r, const DesignState& ds) {
  noise::PhaseNoiseInputs in;
  in.sources = r.sources;
  in.points_per_decade = r.points_per_decade;
  if (r.from_hz || r.to_hz) {
    const noise::OffsetRange whole = noise::DefaultOffsetRange(ds.FR);
    in.grid = noise::OffsetRange{r.from_hz.value_or(whole.min_hz), r.to_hz.value_or(whole.max_hz)};
  }
  in.band = r.band;
  try {
    return noise::AnalyzePhaseNoise(ActiveCircuit(ds), in);
  } catch (const noise::NoiseInputError& e) {
    // The analysis says which range it refused: the offsets or the band.
    if (e.range() == noise::RefusedRange::kOffsets) throw UsageError("--from/--to", e.reason());
    if (e.range() == noise::RefusedRange::kBand) throw UsageError("--band", e.reason());
    throw UsageError("noise", e.what());
  }
}

std::vector<std::string> NoiseNotes(const noise::PhaseNoiseResult& result, const DesignState& ds) {
  const std::string half_fr = HzText(double{ds.FR} / 2);
  const std::string why = ": the loop is modelled in continuous time, which does not hold there";
  std::vector<std::string> notes;
  if (result.grid_cut_at_half_fr)
    notes.push_back("the offsets asked for reach past FR/2 = " + half_fr + " and stop there" + why);
  if (result.band_cut_at_half_fr)
    notes.push_back("the band asked for reaches past FR/2 = " + half_fr + " and stops there" + why);
  return notes;
}

Json NoisePointsJson(const noise::PhaseNoiseResult& result) {
  Json points = Json::array();
  for (const noise::NoisePoint& p : result.points) {
    Json point;
    point["offset_hz"] = p.offset_hz;
    for (std::size_t k = 0; k < result.columns.size(); ++k)
      point[result.columns[k] + "_dbc_hz"] = p.dbc_hz[k];
    Json filter_output = Json::object();
    for (std::size_t k = 0; k < result.filter_outputs.size(); ++k)
      filter_output[result.filter_outputs[k]] = p.filter_output_v2_hz[k];
    point["filter_output_v2_hz"] = filter_output;
    points.push_back(point);
  }
  return points;
}

Json NoiseJson(const NoiseRequest& r, const noise::PhaseNoiseResult& result,
               const DesignState& ds) {
  Json out;
  out["sources"] = r.sources_json;
  out["points_per_decade"] = r.points_per_decade;
  out["points"] = NoisePointsJson(result);
  const noise::IntegratedNoise& in = result.integrated;
  out["integrated"] = {{"from_hz", in.min_hz},
                       {"to_hz", in.max_hz},
                       {"phase_error_rad_rms", in.phase_error_rad_rms},
                       {"phase_error_deg_rms", in.phase_error_deg_rms},
                       {"jitter_s_rms", in.jitter_s_rms}};
  out["grid_cut_at_half_fr"] = result.grid_cut_at_half_fr;
  out["band_cut_at_half_fr"] = result.band_cut_at_half_fr;
  out["notes"] = NoiseNotes(result, ds);
  return out;
}

std::string NoiseCsv(const noise::PhaseNoiseResult& result) {
  std::string out = "offset_hz";
  for (const std::string& column : result.columns) out += "," + column + "_dbc_hz";
  out += "\n";
  for (const noise::NoisePoint& p : result.points) {
    out += ShortestText(p.offset_hz);
    for (const double dbc_hz : p.dbc_hz) out += "," + ShortestText(dbc_hz);
    out += "\n";
  }
  return out;
}

std::string NoiseTableText(const noise::PhaseNoiseResult& result, int column_width) {
  std::string out = "Phase noise at the output (dBc/Hz)\n";
  char cell[40];
  std::snprintf(cell, sizeof cell, "%12s", "offset (Hz)");
  out += cell;
  for (const std::string& column : result.columns) {
    std::snprintf(cell, sizeof cell, " %*s", column_width, column.c_str());
    out += cell;
  }
  out += "\n";
  for (const noise::NoisePoint& p : result.points) {
    std::snprintf(cell, sizeof cell, "%12.6g", p.offset_hz);
    out += cell;
    for (const double dbc_hz : p.dbc_hz) {
      std::snprintf(cell, sizeof cell, " %*.2f", column_width, dbc_hz);
      out += cell;
    }
    out += "\n";
  }
  return out;
}

std::string IntegratedNoiseText(const noise::IntegratedNoise& in) {
  char line[200];
  std::snprintf(line, sizeof line,
                "\nIntegrated from %s to %s:\n  phase error %.6g rad rms (%.6g deg rms)\n"
                "  jitter      %.6g s rms\n",
                HzText(in.min_hz).c_str(), HzText(in.max_hz).c_str(), in.phase_error_rad_rms,
                in.phase_error_deg_rms, in.jitter_s_rms);
  return line;
}

std::string NoiseText(const noise::PhaseNoiseResult& result, const DesignState& ds) {
  std::string out = NoiseTableText(result, 10) + IntegratedNoiseText(result.integrated);
  for (const std::string& note : NoiseNotes(result, ds)) out += "Note: " + note + "\n";
  return out;
}

}  // namespace lokr::cli
