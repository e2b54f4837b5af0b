#pragma once
// The noise sources typed for a design, in the entry's units: what the F7 entry edits,
// the design's NAME.LKN keeps (files/noise_file.h) and the analysis' inputs are made of
// (noise/settings_inputs.h). A value not given is left out of the analysis; a table
// file's name stands for the level it replaces. Only standard headers, so the file
// format can read and write it without the analysis.

#include <optional>
#include <string>

namespace lokr::noise {

// Levels beyond this, either way, are no phase noise but a slip of the pen.
inline constexpr double kMaxNoiseLevelDb = 1000;

struct NoiseSettings {
  std::optional<double> vco_dbc_hz;        // VCO phase noise, dBc/Hz, at
  std::optional<double> vco_offset_hz;     // this offset, Hz (-20 dB/decade through the point)
  std::string vco_table;                   // or a table file of the VCO noise; empty: none
  std::optional<double> reference_dbc_hz;  // reference phase noise, dBc/Hz, flat
  std::string reference_table;             // or a table file of the reference noise
  std::optional<double> pd_floor_dbc_hz;   // detector and divider floor, at the detector
  std::optional<double> en_nv_rt_hz;       // op-amp input voltage noise, nV/sqrt(Hz)
  std::optional<double> in_pa_rt_hz;       // op-amp input current noise, pA/sqrt(Hz)
  std::optional<double> temperature_k;     // of the filter's resistors, K
  std::optional<double> band_from_hz;      // the band integrated over, Hz
  std::optional<double> band_to_hz;

  bool operator==(const NoiseSettings&) const = default;
};

// The entry's units in the analysis' units, and the temperature when none is given.
inline constexpr double kVoltsPerNanovolt = 1e-9;
inline constexpr double kAmpsPerPicoamp = 1e-12;
inline constexpr double kDefaultTemperatureK = 300;

// The noise entry screen's test values (F1), in the entry's units: also the sources the
// command line takes for the options left out, and those the tests and benchmarks run on.
struct NoiseTestValues {
  double vco_dbc_hz, vco_offset_hz;
  double reference_dbc_hz;
  double pd_floor_dbc_hz;
  double en_nv_rt_hz, in_pa_rt_hz;
  double temperature_k;
};
inline constexpr NoiseTestValues kNoiseTestValues{
    .vco_dbc_hz = -100,
    .vco_offset_hz = 10e3,
    .reference_dbc_hz = -150,
    .pd_floor_dbc_hz = -160,
    .en_nv_rt_hz = 10,
    .in_pa_rt_hz = 1,
    .temperature_k = 300,
};

}  // namespace lokr::noise
