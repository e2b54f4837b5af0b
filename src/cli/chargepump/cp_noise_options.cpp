/*
 * Declares the noise options and turns their typed texts into the sources the analysis takes. For
 * each source an empty text means the default, and "none" leaves the source out or sets it to
 * zero. While CpNoiseRequestOf fills the sources it also writes the values used into sources_json,
 * so the output can state defaults as well as typed values. Parse errors are rethrown under the
 * option's name, because the value parser is not told which option it reads.
 */
#include "cli/chargepump/cp_noise_options.h"

#include "cli/number_text.h"
#include "cli/options/noise_options.h"
#include "cli/usage_error.h"
#include "cli/value_parser.h"
#include "cli/value_readers.h"

namespace lokr::cli {

namespace {

const CpNoiseDefaults& kDefaults = kCpNoiseDefaults;
// Leaves a source out.
constexpr const char* kNone = "none";

// Replaces the option name in the parser's error and keeps its message, so the user sees which
// option was wrong.
double DoubleOption(const std::string& option, const std::string& text, Unit unit) {
  try {
    return ParseDoubleValue(text, unit);
  } catch (const UsageError& e) {
    throw UsageError(option, e.message());
  }
}

double NotNegative(const std::string& option, const std::string& text, Unit unit) {
  const double v = DoubleOption(option, text, unit);
  // Written as a negated comparison so that a NaN, which fails every comparison, is refused as
  // well; the checks below follow the same form.
  if (!(v >= 0)) throw UsageError(option, "'" + text + "' must not be negative");
  return v;
}

double HertzAbove0(const std::string& option, const std::string& text) {
  const double v = DoubleOption(option, text, Unit::kHertz);
  if (!(v > 0)) throw UsageError(option, "'" + text + "' must be greater than 0");
  return v;
}

// A level within the tables' range, or none for `none`.
std::optional<double> Level(const std::string& option, const std::string& typed, double fallback,
                            Json& json, const std::string& key) {
  // A source left out is recorded as null, which keeps it apart from a source whose level is 0
  // dBc/Hz.
  if (typed == kNone) {
    json[key] = nullptr;
    return std::nullopt;
  }
  // The default goes through the same range check as a typed level.
  const double v = typed.empty() ? fallback : DoubleOption(option, typed, Unit::kDbcPerHz);
  if (!(std::abs(v) <= noise::kMaxNoiseLevelDb))
    throw UsageError(option, "'" + typed + "' must lie within +-1000 dBc/Hz");
  json[key] = v;
  return v;
}

// Takes the first that applies: a table file, "none", then a level at an offset, typed or default.
// Each path writes both the source and its JSON entry, and the two must stay in step.
void ReadVco(const CpNoiseOptions& n, CpNoiseRequest& r) {
  if (!n.vco_file.empty()) {
    // Any --vco text conflicts with a file, "none" included, so neither option silently wins.
    if (!n.vco.empty()) throw UsageError("--vco-file", "give --vco or --vco-file, not both");
    r.sources.vco = NoiseTableFile("--vco-file", n.vco_file, noise::kVcoLoneSlopeDbPerDecade);
    r.sources_json["vco"] = {{"file", n.vco_file}};
    return;
  }
  if (n.vco == kNone) {
    r.sources_json["vco"] = nullptr;
    return;
  }
  double level = kDefaults.vco_dbc_hz, offset = kDefaults.vco_offset_hz;
  if (!n.vco.empty()) {
    // Splits at the first @: "-100@100k" gives the level "-100" and the offset "100k". The level
    // may be negative, but the offset must be above 0.
    const size_t at = n.vco.find('@');
    if (at == std::string::npos)
      throw UsageError("--vco", "'" + n.vco + "' must be LEVEL@OFFSET, such as -100@100k");
    level = DoubleOption("--vco", n.vco.substr(0, at), Unit::kDbcPerHz);
    offset = HertzAbove0("--vco", n.vco.substr(at + 1));
  }
  // One point is enough for a table, as the slope passed with it carries the noise to other
  // offsets. At -20 dB a decade, -100 dBc/Hz at 100 kHz means -120 dBc/Hz at 1 MHz.
  r.sources.vco = NoiseTablePoint("--vco", offset, level, noise::kVcoLoneSlopeDbPerDecade);
  r.sources_json["vco"] = {{"dbc_hz", level}, {"offset_hz", offset}};
}

// Mirrors ReadVco, except that a typed level carries no offset.
void ReadReference(const CpNoiseOptions& n, CpNoiseRequest& r) {
  if (!n.ref_file.empty()) {
    if (!n.ref.empty()) throw UsageError("--ref-file", "give --ref or --ref-file, not both");
    r.sources.reference =
        NoiseTableFile("--ref-file", n.ref_file, noise::kReferenceLoneSlopeDbPerDecade);
    r.sources_json["reference"] = {{"file", n.ref_file}};
    return;
  }
  // A scratch object for Level to write into. It is kept only when there is a level; for "none"
  // the whole reference entry becomes null instead of an object with a null inside.
  Json level = Json::object();
  if (const auto v = Level("--ref", n.ref, kDefaults.reference_dbc_hz, level, "dbc_hz")) {
    // The level is flat over offset, so the 1 Hz given here only anchors the single point.
    r.sources.reference = NoiseTablePoint("--ref", 1, *v, noise::kReferenceLoneSlopeDbPerDecade);
    r.sources_json["reference"] = level;
  } else {
    r.sources_json["reference"] = nullptr;
  }
}

// en, in or the temperature: a density or none (0).
double Density(const std::string& option, const std::string& typed, double fallback, Unit unit,
               Json& json, const std::string& key) {
  // Unlike Level, "none" gives 0 and is recorded as 0, since a zero density or temperature adds no
  // noise. Only typed values need the sign check.
  const double v = typed == kNone ? 0 : typed.empty() ? fallback : NotNegative(option, typed, unit);
  json[key] = v;
  return v;
}

}  // namespace

double FrequencyOption(const std::string& option, const std::string& text) {
  return HertzAbove0(option, text);
}

// Splits at the first colon, so "1k:500k" gives "1k" and "500k". Both ends must be above 0, and
// equal ends are refused. The optimizer reads its --fc range through this as well.
noise::OffsetRange BandOption(const std::string& option, const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos)
    throw UsageError(option, "'" + text + "' must be FROM:TO, such as 1k:500k");
  const double from = HertzAbove0(option, text.substr(0, colon));
  const double to = HertzAbove0(option, text.substr(colon + 1));
  if (!(to > from)) throw UsageError(option, "'" + text + "' must end above its start");
  return {from, to};
}

// The help texts are built from the same defaults that CpNoiseRequestOf falls back on, so changing
// a default changes both. The options are bound to the fields of n, which must therefore outlive
// the parse.
void AddCpNoiseOptions(CLI::App& sub, CpNoiseOptions& n) {
  const auto db = [](double v) { return ShortestText(v) + " dBc/Hz"; };
  sub.add_option("--fom", n.fom,
                 "the synthesizer's flat floor, 1 Hz normalised [dBc/Hz], or none (default " +
                     db(kDefaults.fom_dbc_hz) + ")")
      ->type_name("VALUE[dBc/Hz]");
  sub.add_option("--flicker", n.flicker,
                 "the synthesizer's flicker at a 1 GHz carrier and 10 kHz offset [dBc/Hz], or "
                 "none (default " +
                     db(kDefaults.flicker_dbc_hz) + ")")
      ->type_name("VALUE[dBc/Hz]");
  sub.add_option("--ref", n.ref,
                 "reference noise at fref, flat [dBc/Hz], or none (default " +
                     db(kDefaults.reference_dbc_hz) + ")")
      ->type_name("VALUE[dBc/Hz]");
  sub.add_option("--ref-file", n.ref_file,
                 "reference noise as a table file: offset Hz and dBc/Hz a line (instead of --ref)")
      ->type_name("FILE");
  sub.add_option("--vco", n.vco,
                 "free-running VCO noise: LEVEL@OFFSET, -20 dB a decade through it [dBc/Hz @ "
                 "Hz], or none (default " +
                     ShortestText(kDefaults.vco_dbc_hz) + "@" +
                     ShortestText(kDefaults.vco_offset_hz) + ")")
      ->type_name("DBC@HZ");
  sub.add_option("--vco-file", n.vco_file, "VCO noise as a table file (instead of --vco)")
      ->type_name("FILE");
  sub.add_option("--temp", n.temp,
                 "temperature of the filter's resistors [K, >= 0], or none (default " +
                     ShortestText(kDefaults.temperature_k) + " K)")
      ->type_name("VALUE[K]");
  sub.add_option("--en", n.en,
                 "op-amp input voltage noise, active forms [V/rtHz, >= 0], or none (default " +
                     ShortestText(kDefaults.en_v_rt_hz) + ")")
      ->type_name("VALUE[V/rtHz]");
  sub.add_option("--in", n.in,
                 "op-amp input current noise, active forms [A/rtHz, >= 0], or none (default " +
                     ShortestText(kDefaults.in_a_rt_hz) + ")")
      ->type_name("VALUE[A/rtHz]");
  sub.add_option("--mash", n.mash,
                 "order of the fractional divider's MASH [0 to " +
                     std::to_string(noise::kMaxMashOrder) + ", 0: integer-N] (default " +
                     std::to_string(kDefaults.mash_order) + ")")
      ->type_name("ORDER");
  sub.add_option("--band", n.band,
                 "band of the integrated phase error and jitter [Hz] (default " +
                     ShortestText(kDefaults.band_from_hz) + " Hz to fpfd/2)")
      ->type_name("FROM:TO");
}

// Reads the options in a fixed order and stops at the first bad one, so only that one is reported.
CpNoiseRequest CpNoiseRequestOf(const CpNoiseOptions& n) {
  CpNoiseRequest r;
  r.sources_json = Json::object();
  // An alias into r, not a copy: ReadReference and ReadVco fill the same object through r.
  noise::NoiseSources& s = r.sources;
  s.figure_of_merit_dbc_hz =
      Level("--fom", n.fom, kDefaults.fom_dbc_hz, r.sources_json, "fom_dbc_hz");
  s.flicker_dbc_hz =
      Level("--flicker", n.flicker, kDefaults.flicker_dbc_hz, r.sources_json, "flicker_dbc_hz");
  ReadReference(n, r);
  ReadVco(n, r);
  s.filter.temperature_k = Density("--temp", n.temp, kDefaults.temperature_k, Unit::kKelvin,
                                   r.sources_json, "temperature_k");
  s.filter.en_v_rt_hz = Density("--en", n.en, kDefaults.en_v_rt_hz, Unit::kVoltsPerRootHz,
                                r.sources_json, "en_v_rt_hz");
  s.filter.in_a_rt_hz = Density("--in", n.in, kDefaults.in_a_rt_hz, Unit::kAmpsPerRootHz,
                                r.sources_json, "in_a_rt_hz");
  // With "none" neither branch assigns, so the order keeps the initial value of NoiseSources; the
  // line after records whichever value resulted.
  if (n.mash.empty())
    s.mash_order = kDefaults.mash_order;
  else if (n.mash != kNone)
    s.mash_order = static_cast<int>(WholeNumberOf("--mash", n.mash, 0, noise::kMaxMashOrder));
  r.sources_json["mash_order"] = s.mash_order;
  // An untyped band stays unset, because its default needs the loop's fpfd. RunCpNoise and
  // SearchCpOptimum each fill it in.
  if (!n.band.empty()) r.band = BandOption("--band", n.band);
  return r;
}

}  // namespace lokr::cli
