#include "cli/options/noise_options.h"

#include <filesystem>

#include "cli/early_failure.h"
#include "cli/usage_error.h"
#include "cli/value_readers.h"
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
  if (!(v >= 0)) throw UsageError(option, "'" + text + "' must not be negative");
  return v;
}

// "-100@10k": the level at an offset, -20 dB a decade through it.
void ReadVco(const NoiseOptions& n, NoiseRequest& r) {
  if (!n.vco_file.empty()) {
    if (!n.vco.empty()) throw UsageError("--vco-file", "give --vco or --vco-file, not both");
    r.sources.vco = NoiseTableFile("--vco-file", n.vco_file, noise::kVcoLoneSlopeDbPerDecade);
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
    throw UsageError("--vco", "'" + text + "' must be LEVEL@OFFSET, such as -100@10k");
  const double level = ValueIn("--vco", text.substr(0, at), Unit::kDbcPerHz);
  const double offset = HertzOf("--vco", text.substr(at + 1));
  r.sources.vco = NoiseTablePoint("--vco", offset, level, noise::kVcoLoneSlopeDbPerDecade);
  r.sources_json["vco"] = {{"dbc_hz", level}, {"offset_hz", offset}};
}

void ReadReference(const NoiseOptions& n, NoiseRequest& r) {
  if (!n.ref_file.empty()) {
    if (!n.ref.empty()) throw UsageError("--ref-file", "give --ref or --ref-file, not both");
    r.sources.reference =
        NoiseTableFile("--ref-file", n.ref_file, noise::kReferenceLoneSlopeDbPerDecade);
    r.sources_json["reference"] = {{"file", n.ref_file}};
    return;
  }
  const std::string text = Or(n.ref, kDefaultReference);
  if (text == kNone) {
    r.sources_json["reference"] = nullptr;
    return;
  }
  const double level = ValueIn("--ref", text, Unit::kDbcPerHz);
  r.sources.reference = NoiseTablePoint("--ref", 1, level, noise::kReferenceLoneSlopeDbPerDecade);
  r.sources_json["reference"] = {{"dbc_hz", level}};
}

std::optional<noise::OffsetRange> BandOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const size_t colon = text.find(':');
  if (colon == std::string::npos)
    throw UsageError("--band", "'" + text + "' must be FROM:TO, such as 1k:40k");
  const double from = HertzOf("--band", text.substr(0, colon));
  const double to = HertzOf("--band", text.substr(colon + 1));
  if (!(to > from)) throw UsageError("--band", "'" + text + "' must end above its start");
  return noise::OffsetRange{from, to};
}

}  // namespace

void AddNoiseOptions(CLI::App& sub, NoiseOptions& n) {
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

noise::NoiseTable NoiseTableFile(const std::string& option, const std::string& path,
                                 double lone_slope) {
  std::string text;
  try {
    text = ReadRegularFile(std::filesystem::path(path), kMaxTableBytes + 1);
  } catch (const Failure& f) {
    // A positional file is named alone, an option's with the option.
    throw EarlyFailure{f.number(), option == "FILE" ? path : option + " " + path};
  }
  if (text.size() > kMaxTableBytes) throw UsageError(option, "'" + path + "' is larger than 1 MiB");
  try {
    return noise::NoiseTable::Parse(text, path, lone_slope);
  } catch (const noise::NoiseInputError& e) {
    throw UsageError(option, e.what());
  }
}

noise::NoiseTable NoiseTablePoint(const std::string& option, double offset_hz, double dbc_hz,
                                  double slope) {
  try {
    return noise::NoiseTable::Point(offset_hz, dbc_hz, slope);
  } catch (const noise::NoiseInputError& e) {
    throw UsageError(option, e.what());
  }
}

NoiseRequest NoiseRequestOf(const NoiseOptions& n, const GridTexts& grid) {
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
  loop::CircuitNoise& f = r.sources.filter;
  f.en_v_rt_hz = NotNegative("--en", Or(n.en, kDefaultEn), Unit::kVoltsPerRootHz);
  f.in_a_rt_hz = NotNegative("--in", Or(n.in, kDefaultIn), Unit::kAmpsPerRootHz);
  f.temperature_k = NotNegative("--temp", Or(n.temp, kDefaultTemperature), Unit::kKelvin);
  r.sources_json["en_v_rt_hz"] = f.en_v_rt_hz;
  r.sources_json["in_a_rt_hz"] = f.in_a_rt_hz;
  r.sources_json["temperature_k"] = f.temperature_k;

  if (!grid.from.empty()) r.from_hz = HertzOf("--from", grid.from);
  if (!grid.to.empty()) r.to_hz = HertzOf("--to", grid.to);
  if (r.from_hz && r.to_hz && !(*r.to_hz > *r.from_hz))
    throw UsageError("--to", "must be above --from");
  if (!grid.points.empty())
    r.points_per_decade =
        static_cast<int>(WholeNumberOf("--points", grid.points, 1, noise::kMaxPointsPerDecade));
  r.band = BandOf(n.band);
  return r;
}

}  // namespace lokr::cli
