// The noise-table reader on arbitrary text, and the whole phase-noise analysis on
// whatever it accepts (as the VCO's noise): a table reads as rows of positive, strictly
// increasing offsets or is refused with its name and line; an accepted one gives finite
// curves and figures or a numbered failure (5, 6), never inf or nan.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/failure.h"
#include "engine/active_circuit.h"
#include "engine/engine_fixtures.h"
#include "noise/phase_noise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace noise = lokr::noise;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  noise::NoiseSources sources;
  try {
    sources.vco = noise::NoiseTable::Parse(text, "fuzz.txt", noise::kVcoLoneSlopeDbPerDecade);
  } catch (const noise::NoiseInputError& e) {
    if (std::string_view(e.what()).substr(0, 9) != "fuzz.txt:") __builtin_trap();
    return 0;
  }
  const auto& rows = sources.vco->rows();
  if (rows.empty()) __builtin_trap();
  for (size_t i = 0; i < rows.size(); ++i)
    if (!(rows[i].offset_hz > 0) || (i > 0 && !(rows[i].offset_hz > rows[i - 1].offset_hz)))
      __builtin_trap();
  try {
    const noise::PhaseNoiseResult r = noise::AnalyzePhaseNoise(
        lokr::ActiveCircuit(lokr::testing::SynthesisExampleDesign()), {sources});
    for (const noise::NoisePoint& p : r.points)
      for (const double dbc_hz : p.dbc_hz)
        if (!std::isfinite(dbc_hz)) __builtin_trap();
    if (!std::isfinite(r.integrated.jitter_s_rms)) __builtin_trap();
  } catch (const lokr::Failure& f) {
    if (f.number() != lokr::error::kOverflow && f.number() != lokr::error::kIllegalFunctionCall)
      __builtin_trap();
  }
  return 0;
}
