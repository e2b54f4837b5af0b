#pragma once
// The tolerance and noise entry screens' test values, as the analyses take them: what the
// picture tests and benchmarks run on; and the active loop's tolerance run.

#include <stop_token>
#include <utility>

#include "engine/active_loop.h"
#include "engine/design_state.h"
#include "noise/noise_settings.h"
#include "noise/phase_noise.h"
#include "noise/settings_inputs.h"
#include "tolerance/tolerance_test_values.h"

namespace lokr::testing {

inline ToleranceSettings TestTolerances() { return kToleranceTestValues; }

// The tolerance run of an active-loop design, as the program makes it.
inline ToleranceResult RunActiveTolerances(const DesignState& ds, const ToleranceSettings& settings,
                                           std::stop_token stop = {}) {
  const ActiveLoopFigures loop(ds);
  return RunToleranceAnalysis(loop.Parts(), loop, settings, std::move(stop));
}

// Every field's test value, as F1 fills it in.
inline noise::NoiseSettings TestNoiseSettings() {
  const noise::NoiseTestValues& t = noise::kNoiseTestValues;
  noise::NoiseSettings s;
  s.vco_dbc_hz = t.vco_dbc_hz;
  s.vco_offset_hz = t.vco_offset_hz;
  s.reference_dbc_hz = t.reference_dbc_hz;
  s.pd_floor_dbc_hz = t.pd_floor_dbc_hz;
  s.en_nv_rt_hz = t.en_nv_rt_hz;
  s.in_pa_rt_hz = t.in_pa_rt_hz;
  s.temperature_k = t.temperature_k;
  return s;
}

// The sources of the test values, on the analysis' own offsets (10 Hz to FR/2).
inline noise::PhaseNoiseInputs TestSources() {
  noise::PhaseNoiseInputs in;
  in.sources = noise::SourcesOf(TestNoiseSettings(), nullptr);
  return in;
}

}  // namespace lokr::testing
