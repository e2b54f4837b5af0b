// The charge-pump design-file reader on arbitrary bytes, found case-blind in a folder: a
// text reads as a design or is refused with a message and a line of the text (0 where the
// fault is no one line's); a design read is written out again as a text that reads back to
// the same text; and its loop, synthesised from its targets where it has no components, is
// analysed by the library or refused with the library's named InputError, every figure a
// finite number but the closed-loop peak of a loop on the edge of stability and the gain
// margin of a phase crossover so high that |G| there is below the doubles.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "chargepump/analysis.h"
#include "chargepump/input_error.h"
#include "chargepump/synthesis.h"
#include "core/failure.h"
#include "files/charge_pump_file.h"
#include "fuzz_session.h"

namespace {

bool Finite(double v) { return std::isfinite(v); }

void CheckAnalysis(const lokr::chargepump::Analysis& a) {
  // A peak on the edge of stability may have no bound (the commands write "unbounded").
  if (!(a.fc_hz > 0) || !Finite(a.fc_hz) || !Finite(a.pm_deg) || std::isnan(a.peaking_db) ||
      !(a.bandwidth_3db_hz > 0) || !Finite(a.bandwidth_3db_hz) || !Finite(a.z_at_fpfd_ohm))
    __builtin_trap();
  // |G| at a phase crossover beyond 1e300 Hz may be below the doubles: no bound in double.
  if (a.gain_margin_db && (std::isnan(*a.gain_margin_db) || *a.gain_margin_db == -HUGE_VAL))
    __builtin_trap();
  if (a.spurs)
    for (const double dbc : a.spurs->dbc)
      if (std::isnan(dbc)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path& folder = lokr::fuzzing::RunFolder();
  std::ofstream(folder / "fuzz.lkp", std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  lokr::ChargePumpDesign design;
  try {
    design = lokr::ReadChargePumpFile(folder, "FUZZ.LKP");
  } catch (const lokr::ChargePumpFileError& e) {
    int lines = 1;
    for (const char c : bytes) lines += c == '\n' || c == '\r' ? 1 : 0;
    if (e.message().empty() || e.line() < 0 || e.line() > lines) __builtin_trap();
    return 0;
  } catch (const lokr::Failure&) {
    return 0;  // the file's own errors (a text above 1 MiB), numbered
  }
  const std::string text = lokr::ChargePumpFileText(design);
  if (lokr::ChargePumpFileText(lokr::ParseChargePumpFile(text)) != text) __builtin_trap();

  namespace cp = lokr::chargepump;
  try {
    const cp::LoopParts parts = lokr::LoopPartsOf(design);
    cp::Filter filter{design.kind, design.components.value_or(cp::Components{})};
    if (!design.components) {
      const cp::Synthesis s = cp::Synthesize(parts, design.kind, *design.targets);
      filter = s.filter;
    }
    CheckAnalysis(cp::AnalyzeLoop(parts, filter, design.leakage_a));
  } catch (const cp::InputError& e) {
    if (e.value_name().empty() || e.reason().empty()) __builtin_trap();
  }
  return 0;
}
