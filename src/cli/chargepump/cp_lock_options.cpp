#include "cli/chargepump/cp_lock_options.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "chargepump/input_error.h"
#include "cli/usage_error.h"
#include "cli/value_parser.h"

namespace lokr::cli {

namespace {

std::optional<double> Read(const std::string& text, std::string_view option, Unit unit) {
  if (text.empty()) return std::nullopt;
  try {
    return ParseDoubleValue(text, unit);
  } catch (const UsageError& e) {
    throw UsageError(std::string(option), e.message());
  }
}

int ReadWhole(const std::string& text, std::string_view option, int low, int high) {
  const double v = *Read(text, option, Unit::kRatio);
  if (!(v >= low && v <= high && v == std::floor(v)))
    throw UsageError(std::string(option), "must be a whole number from " + std::to_string(low) +
                                              " to " + std::to_string(high));
  return static_cast<int>(v);
}

lock::Rails ReadRails(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos)
    throw UsageError("--rails", "give the lowest and highest tuning voltage as VMIN:VMAX");
  return {*Read(text.substr(0, colon), "--rails", Unit::kRatio),
          *Read(text.substr(colon + 1), "--rails", Unit::kRatio)};
}

// The simulation's name of a value and its option.
constexpr std::pair<std::string_view, std::string_view> kOptionOf[] = {
    {"from_hz", "--from-hz"},   {"to_hz", "--to-hz"},
    {"iup", "--iup"},           {"idn", "--idn"},
    {"leakage", "--leakage"},   {"reset_delay", "--reset-delay"},
    {"mash", "--mash"},         {"rails", "--rails"},
    {"v_lock", "--rails"},      {"v_start", "--v-start"},
    {"tol_hz", "--tol-hz"},     {"tol_deg", "--tol-deg"},
    {"duration", "--duration"}, {"event_tolerance", "--event-tol"},
    {"samples", "--samples"},   {"detector", "--detector"},
};

std::string OptionOf(std::string_view name) {
  for (const auto& [library, option] : kOptionOf)
    if (library == name) return std::string(option);
  return std::string(name);
}

// What both loops' runs read: the jump about `fout_hz`, the band, the duration (by
// default kDefaultLockPeriodsOfFc / fc_hz), the samples and the event tolerance.
template <typename Inputs>
void ReadRun(const CpLockTexts& a, double fout_hz, double fc_hz, Inputs& in) {
  in.from_hz = Read(a.from_hz, "--from-hz", Unit::kHertz).value_or(fout_hz);
  if (!a.to_hz.empty() && !a.jump_hz.empty())
    throw UsageError("--jump", "give --to-hz or --jump, not both");
  in.to_hz = a.jump_hz.empty() ? Read(a.to_hz, "--to-hz", Unit::kHertz).value_or(in.from_hz)
                               : in.from_hz + *Read(a.jump_hz, "--jump", Unit::kHertz);
  in.criteria.tol_hz = Read(a.tol_hz, "--tol-hz", Unit::kHertz).value_or(kDefaultLockTolHz);
  in.criteria.tol_deg = Read(a.tol_deg, "--tol-deg", Unit::kDegrees);
  in.duration_s =
      Read(a.duration, "--duration", Unit::kRatio).value_or(kDefaultLockPeriodsOfFc / fc_hz);
  if (!a.samples.empty()) in.max_samples = ReadWhole(a.samples, "--samples", 2, lock::kMaxSamples);
  if (!a.event_tol.empty()) in.event_tolerance_s = *Read(a.event_tol, "--event-tol", Unit::kRatio);
}

}  // namespace

void AddLockRunOptions(CLI::App& sub, CpLockTexts& a) {
  sub.add_option("--from-hz", a.from_hz, "the output's frequency before t = 0 (default N fpfd)")
      ->type_name("VALUE[Hz]");
  sub.add_option("--to-hz", a.to_hz, "the output's target from t = 0 (default: no jump)")
      ->type_name("VALUE[Hz]");
  sub.add_option("--jump", a.jump_hz,
                 "the jump at t = 0 instead of --to-hz: a whole number of fpfd changes N, "
                 "any other moves the reference")
      ->type_name("VALUE[Hz]");
  sub.add_option("--tol-hz", a.tol_hz, "the lock band around the target (default 1 kHz)")
      ->type_name("VALUE[Hz]");
  sub.add_option("--tol-deg", a.tol_deg, "and the detector's phase error within this angle")
      ->type_name("VALUE[deg]");
  sub.add_option("--duration", a.duration,
                 "seconds simulated (default 40/fc; at most 10 s and 200000000 detector cycles)")
      ->type_name("VALUE[s]");
  sub.add_option("--samples", a.samples, "at most this many rows of the time series (default 2000)")
      ->type_name("COUNT");
  sub.add_option("--event-tol", a.event_tol, "how close each divider edge is placed (default 1 fs)")
      ->type_name("VALUE[s]");
}

std::string FirstLockRunOption(const CpLockTexts& a) {
  for (const auto& [option, text] : {std::pair{"--from-hz", &a.from_hz},
                                     {"--to-hz", &a.to_hz},
                                     {"--jump", &a.jump_hz},
                                     {"--tol-hz", &a.tol_hz},
                                     {"--tol-deg", &a.tol_deg},
                                     {"--duration", &a.duration},
                                     {"--samples", &a.samples},
                                     {"--event-tol", &a.event_tol}})
    if (!text->empty()) return option;
  return "";
}

void AddCpLockOptions(CLI::App& sub, CpLockTexts& a, bool with_divider) {
  AddLockRunOptions(sub, a);
  sub.add_option("--iup", a.iup, "the pump's up current (default Icp)")->type_name("VALUE[A]");
  sub.add_option("--idn", a.idn, "the pump's down current (default Icp)")->type_name("VALUE[A]");
  sub.add_option("--reset-delay", a.reset_delay, "the detector's reset delay (default 0)")
      ->type_name("VALUE[s]");
  sub.add_option("--rails", a.rails,
                 "the tuning voltage's range; the VCO is at --from-hz in its middle")
      ->type_name("VMIN:VMAX");
  sub.add_option("--v-start", a.v_start,
                 "start at this tuning voltage instead of in lock (the VCO is at --from-hz at "
                 "the rails' middle, or 0 V)")
      ->type_name("VALUE[V]");
  if (with_divider)
    sub.add_option("--mash", a.mash, "a fractional divider: a MASH of this order, 1 to 4")
        ->type_name("1|2|3|4");
}

lock::PumpLockInputs CpLockInputs(const CpLockTexts& a, const CpLoop& loop) {
  lock::PumpLockInputs in;
  in.parts = loop.parts;
  in.filter = loop.filter;
  ReadRun(a, chargepump::OutputFrequencyHz(loop.parts), loop.analysis.fc_hz, in);
  in.iup = Read(a.iup, "--iup", Unit::kAmps).value_or(loop.parts.Kphi);
  in.idn = Read(a.idn, "--idn", Unit::kAmps).value_or(loop.parts.Kphi);
  in.leakage = loop.design.leakage_a.value_or(0);
  in.reset_delay_s = Read(a.reset_delay, "--reset-delay", Unit::kRatio).value_or(0);
  if (!a.mash.empty()) in.mash_order = ReadWhole(a.mash, "--mash", 1, 4);
  if (!a.rails.empty()) in.rails = ReadRails(a.rails);
  in.v_start = Read(a.v_start, "--v-start", Unit::kRatio);
  try {
    lock::CheckPumpLockInputs(in);
  } catch (const chargepump::InputError& e) {
    throw UsageError(OptionOf(e.value_name()), e.reason());
  }
  return in;
}

lock::ActiveLockInputs ActiveLockInputsOf(const CpLockTexts& a, const DesignState& ds) {
  lock::ActiveLockInputs in;
  in.loop = {ds.R1,
             ds.C1,
             ds.R2,
             ds.C2,
             ds.KV,
             ds.KD,
             ds.KA,
             ds.N,
             ds.BV,
             ds.KO,
             ds.BO,
             ds.FR,
             static_cast<lock::ActiveDetector>(static_cast<int>(ds.DetectorType))};
  ReadRun(a, double{ds.N} * ds.FR, ds.FO, in);
  try {
    lock::CheckActiveLockInputs(in);
  } catch (const chargepump::InputError& e) {
    throw UsageError(OptionOf(e.value_name()), e.reason());
  }
  return in;
}

}  // namespace lokr::cli
