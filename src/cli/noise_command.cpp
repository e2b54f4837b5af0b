#include "cli/noise_command.h"

#include <cstdio>
#include <filesystem>

#include "cli/number_text.h"
#include "core/failure.h"
#include "files/file_access.h"
#include "noise/noise_settings.h"
#include "text/engineering_text.h"

namespace lokr::cli {

namespace {

// The phase-noise entry screen's test values (F1), as typed here, taken for an option
// left out.
const noise::NoiseTestValues& kTest = noise::kNoiseTestValues;
const std::string kDefaultVco =
    EngineeringText(kTest.vco_dbc_hz) + "@" + EngineeringText(kTest.vco_offset_hz);
const std::string kDefaultReference = EngineeringText(kTest.reference_dbc_hz);
const std::string kDefaultDetectorFloor = EngineeringText(kTest.pd_floor_dbc_hz);
const std::string kDefaultEn = EngineeringText(kTest.en_nv_rt_hz * noise::kVoltsPerNanovolt);
const std::string kDefaultIn = EngineeringText(kTest.in_pa_rt_hz * noise::kAmpsPerPicoamp);
const std::string kDefaultTemperature = EngineeringText(kTest.temperature_k);
// Leaves a source out.
constexpr const char* kNone = "none";
// Far more rows than any measured curve; a larger file is refused, not cut short.
constexpr size_t kMaxTableBytes = 1 << 20;

std::string Or(const std::string& typed, const std::string& fallback) {
  return typed.empty() ? fallback : typed;
}

double NotNegative(const std::string& option, const std::string& text, Unit unit) {
  const float v = ValueIn(option, text, unit);
  if (!(v >= 0)) throw UsageError(option + ": '" + text + "' must not be negative");
  return v;
}

noise::NoiseTable TableFile(const std::string& option, const std::string& path, double lone_slope) {
  std::string text;
  try {
    text = ReadRegularFile(std::filesystem::path(path), kMaxTableBytes + 1);
  } catch (const Failure& f) {
    throw EarlyFailure{f.number(), option + " " + path};
  }
  if (text.size() > kMaxTableBytes)
    throw UsageError(option + ": '" + path + "' is larger than 1 MiB");
  try {
    return noise::NoiseTable::Parse(text, path, lone_slope);
  } catch (const noise::NoiseInputError& e) {
    throw UsageError(option + ": " + e.what());
  }
}

noise::NoiseTable Checked(const std::string& option, double offset_hz, double dbc_hz,
                          double slope) {
  try {
    return noise::NoiseTable::Point(offset_hz, dbc_hz, slope);
  } catch (const noise::NoiseInputError& e) {
    throw UsageError(option + ": " + e.what());
  }
}

// "-100@10k": the level at an offset, -20 dB a decade through it.
void ReadVco(const NoiseArgs& n, NoiseRequest& r) {
  if (!n.vco_file.empty()) {
    if (!n.vco.empty()) throw UsageError("--vco-file: give --vco or --vco-file, not both");
    r.sources.vco = TableFile("--vco-file", n.vco_file, noise::kVcoLoneSlopeDbPerDecade);
    r.sources_json["vco"] = {{"file", n.vco_file}};
    return;
  }
  const std::string text = Or(n.vco, kDefaultVco);
  if (text == kNone) {
    r.sources_json["vco"] = nullptr;
    return;
  }
  const size_t at = text.find('@');
  if (at == std::string::npos)
    throw UsageError("--vco: '" + text + "' must be LEVEL@OFFSET, such as -100@10k");
  const double level = ValueIn("--vco", text.substr(0, at), Unit::kDbcPerHz);
  const double offset = HertzOf("--vco", text.substr(at + 1));
  r.sources.vco = Checked("--vco", offset, level, noise::kVcoLoneSlopeDbPerDecade);
  r.sources_json["vco"] = {{"dbc_hz", level}, {"offset_hz", offset}};
}

void ReadReference(const NoiseArgs& n, NoiseRequest& r) {
  if (!n.ref_file.empty()) {
    if (!n.ref.empty()) throw UsageError("--ref-file: give --ref or --ref-file, not both");
    r.sources.reference =
        TableFile("--ref-file", n.ref_file, noise::kReferenceLoneSlopeDbPerDecade);
    r.sources_json["reference"] = {{"file", n.ref_file}};
    return;
  }
  const std::string text = Or(n.ref, kDefaultReference);
  if (text == kNone) {
    r.sources_json["reference"] = nullptr;
    return;
  }
  const double level = ValueIn("--ref", text, Unit::kDbcPerHz);
  r.sources.reference = Checked("--ref", 1, level, noise::kReferenceLoneSlopeDbPerDecade);
  r.sources_json["reference"] = {{"dbc_hz", level}};
}

std::optional<noise::OffsetRange> BandOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const size_t colon = text.find(':');
  if (colon == std::string::npos)
    throw UsageError("--band: '" + text + "' must be FROM:TO, such as 1k:40k");
  const double from = HertzOf("--band", text.substr(0, colon));
  const double to = HertzOf("--band", text.substr(colon + 1));
  if (!(to > from)) throw UsageError("--band: '" + text + "' must end above its start");
  return noise::OffsetRange{from, to};
}

std::string Hz(double f) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g Hz", f);
  return text;
}

}  // namespace

void AddNoiseOptions(CLI::App& sub, NoiseArgs& n) {
  sub.add_option("--vco", n.vco,
                 "free-running VCO noise: LEVEL@OFFSET, -20 dB a decade through it [dBc/Hz @ "
                 "Hz], or none (default " +
                     kDefaultVco + ")")
      ->type_name("DBC@HZ");
  sub.add_option("--vco-file", n.vco_file,
                 "VCO noise as a table file: offset Hz and dBc/Hz a line (instead of --vco)")
      ->type_name("FILE");
  sub.add_option("--ref", n.ref,
                 "reference noise, flat [dBc/Hz], or none (default " + kDefaultReference + ")")
      ->type_name("VALUE[dBc/Hz]");
  sub.add_option("--ref-file", n.ref_file, "reference noise as a table file (instead of --ref)")
      ->type_name("FILE");
  sub.add_option("--pd-floor", n.pd_floor,
                 "detector and divider floor, flat, at the detector's input [dBc/Hz], or none "
                 "(default " +
                     kDefaultDetectorFloor + ")")
      ->type_name("VALUE[dBc/Hz]");
  sub.add_option("--en", n.en,
                 "op-amp input voltage noise [V/rtHz, >= 0] (default " + kDefaultEn + ")")
      ->type_name("VALUE[V/rtHz]");
  sub.add_option("--in", n.in,
                 "op-amp input current noise [A/rtHz, >= 0] (default " + kDefaultIn + ")")
      ->type_name("VALUE[A/rtHz]");
  sub.add_option(
         "--temp", n.temp,
         "temperature of the filter's resistors [K, >= 0] (default " + kDefaultTemperature + ")")
      ->type_name("VALUE[K]");
  sub.add_option("--band", n.band,
                 "band of the integrated phase error and jitter [Hz] (default: the table's "
                 "offsets)")
      ->type_name("FROM:TO");
}

NoiseRequest NoiseRequestOf(const Args& a) {
  const NoiseArgs& n = a.noise;
  NoiseRequest r;
  r.sources_json = Json::object();
  ReadVco(n, r);
  ReadReference(n, r);
  const std::string floor = Or(n.pd_floor, kDefaultDetectorFloor);
  if (floor == kNone) {
    r.sources_json["pd_floor_dbc_hz"] = nullptr;
  } else {
    r.sources.detector_floor_dbc_hz = ValueIn("--pd-floor", floor, Unit::kDbcPerHz);
    r.sources_json["pd_floor_dbc_hz"] = *r.sources.detector_floor_dbc_hz;
  }
  noise::FilterNoiseSources& f = r.sources.filter;
  f.en_v_rt_hz = NotNegative("--en", Or(n.en, kDefaultEn), Unit::kVoltsPerRootHz);
  f.in_a_rt_hz = NotNegative("--in", Or(n.in, kDefaultIn), Unit::kAmpsPerRootHz);
  f.temperature_k = NotNegative("--temp", Or(n.temp, kDefaultTemperature), Unit::kKelvin);
  r.sources_json["en_v_rt_hz"] = f.en_v_rt_hz;
  r.sources_json["in_a_rt_hz"] = f.in_a_rt_hz;
  r.sources_json["temperature_k"] = f.temperature_k;

  if (!a.from.empty()) r.from_hz = HertzOf("--from", a.from);
  if (!a.to.empty()) r.to_hz = HertzOf("--to", a.to);
  if (r.from_hz && r.to_hz && !(*r.to_hz > *r.from_hz))
    throw UsageError("--to: must be above --from");
  if (!a.points.empty())
    r.points_per_decade =
        static_cast<int>(WholeNumberOf("--points", a.points, 1, noise::kMaxPointsPerDecade));
  r.band = BandOf(n.band);
  return r;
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
    return noise::AnalyzePhaseNoise(ds, in);
  } catch (const noise::NoiseInputError& e) {
    // The analysis names the range it refused: the offsets or the band.
    const std::string why = e.what();
    if (why.starts_with("offsets:")) throw UsageError("--from/--to:" + why.substr(8));
    if (why.starts_with("band:")) throw UsageError("--band:" + why.substr(5));
    throw UsageError("noise: " + why);
  }
}

std::vector<std::string> NoiseNotes(const noise::PhaseNoiseResult& result, const DesignState& ds) {
  const std::string half_fr = Hz(double{ds.FR} / 2);
  const std::string why = ": the loop is modelled in continuous time, which does not hold there";
  std::vector<std::string> notes;
  if (result.grid_cut_at_half_fr)
    notes.push_back("the offsets asked for reach past FR/2 = " + half_fr + " and stop there" + why);
  if (result.band_cut_at_half_fr)
    notes.push_back("the band asked for reaches past FR/2 = " + half_fr + " and stops there" + why);
  return notes;
}

Json NoiseJson(const NoiseRequest& r, const noise::PhaseNoiseResult& result,
               const DesignState& ds) {
  Json out;
  out["sources"] = r.sources_json;
  out["points_per_decade"] = r.points_per_decade;
  Json points = Json::array();
  for (const noise::NoisePoint& p : result.points) {
    Json point;
    point["offset_hz"] = p.offset_hz;
    for (const noise::ShareColumn& c : noise::kShareColumns)
      point[std::string(c.name) + "_dbc_hz"] = p.dbc_hz.*c.value;
    point["filter_output_v2_hz"] = {{"r1", p.filter_v2_hz.r1},
                                    {"r2", p.filter_v2_hz.r2},
                                    {"en", p.filter_v2_hz.en},
                                    {"in", p.filter_v2_hz.in}};
    points.push_back(point);
  }
  out["points"] = points;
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
  for (const noise::ShareColumn& c : noise::kShareColumns)
    out += "," + std::string(c.name) + "_dbc_hz";
  out += "\n";
  for (const noise::NoisePoint& p : result.points) {
    out += ShortestText(p.offset_hz);
    for (const noise::ShareColumn& c : noise::kShareColumns)
      out += "," + ShortestText(p.dbc_hz.*c.value);
    out += "\n";
  }
  return out;
}

std::string NoiseText(const noise::PhaseNoiseResult& result, const DesignState& ds) {
  std::string out = "Phase noise at the output (dBc/Hz)\n";
  char cell[40];
  std::snprintf(cell, sizeof cell, "%12s", "offset (Hz)");
  out += cell;
  for (const noise::ShareColumn& c : noise::kShareColumns) {
    std::snprintf(cell, sizeof cell, " %10s", std::string(c.name).c_str());
    out += cell;
  }
  out += "\n";
  for (const noise::NoisePoint& p : result.points) {
    std::snprintf(cell, sizeof cell, "%12.6g", p.offset_hz);
    out += cell;
    for (const noise::ShareColumn& c : noise::kShareColumns) {
      std::snprintf(cell, sizeof cell, " %10.2f", p.dbc_hz.*c.value);
      out += cell;
    }
    out += "\n";
  }
  const noise::IntegratedNoise& in = result.integrated;
  char line[200];
  std::snprintf(line, sizeof line,
                "\nIntegrated from %s to %s:\n  phase error %.6g rad rms (%.6g deg rms)\n"
                "  jitter      %.6g s rms\n",
                Hz(in.min_hz).c_str(), Hz(in.max_hz).c_str(), in.phase_error_rad_rms,
                in.phase_error_deg_rms, in.jitter_s_rms);
  out += line;
  for (const std::string& note : NoiseNotes(result, ds)) out += "Note: " + note + "\n";
  return out;
}

}  // namespace lokr::cli
