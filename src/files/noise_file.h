#pragma once
// The file of the noise sources typed for a design (noise/noise_settings.h), NAME.LKN
// beside NAME.LKR: text, one "key = value" a line (CR LF written; CR LF, LF or CR read),
// blank lines and lines starting with '#' ignored. A key left out is a value not given.
// Keys and units:
//
//   vco_dbc_hz        VCO phase noise, dBc/Hz, at
//   vco_offset_hz     this offset, Hz (-20 dB/decade through the point)
//   vco_table         or the name of a table file of the VCO noise
//   reference_dbc_hz  reference phase noise, dBc/Hz, flat
//   reference_table   or the name of a table file of the reference noise
//   pd_floor_dbc_hz   detector and divider floor, dBc/Hz, referred to the detector input
//   en_nv_rt_hz       op-amp input voltage noise, nV/sqrt(Hz)
//   in_pa_rt_hz       op-amp input current noise, pA/sqrt(Hz)
//   temperature_k     temperature of the filter's resistors, K
//   band_from_hz      the band the phase error and jitter are integrated over, Hz
//   band_to_hz

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "noise/noise_settings.h"

namespace lokr {

inline constexpr std::string_view kNoiseFileExtension = ".LKN";

// A table file is named by a plain file name of the current folder: no path separator,
// no control character, not "." or "..", at most 255 bytes.
bool IsTableFileName(std::string_view name);

// The file's text: every value given, in the order above, with the shortest digits that
// read back as the same number.
std::string NoiseFileText(const noise::NoiseSettings& settings);

// Reads the text of a .LKN file. Refuses with failure 2 (incorrect data) an unknown or
// repeated key, a line without '=', a value that is no finite number or no table name,
// a level and a table for the same source, a VCO level without its offset (or an offset
// alone), an offset, en, in or temperature out of range, or half a band.
noise::NoiseSettings ParseNoiseFile(std::string_view text);

// The .LKN beside a design file ("NAME.LKR" -> "NAME.LKN").
std::string NoiseFileNameFor(std::string_view design_file_name);

// Reads the settings of `file_name` (found regardless of case); none when there is no
// such file. File errors and malformed text raise their numbered failures.
std::optional<noise::NoiseSettings> ReadNoiseFile(const std::filesystem::path& folder,
                                                  const std::string& file_name);

// Saves the settings as `file_name` with the design files' atomic save; settings that
// are all defaults need no file, and a file of that name left from before (a regular
// file only) is removed instead, so the file always describes the design beside it.
void SaveNoiseFile(const std::filesystem::path& folder, const std::string& file_name,
                   const noise::NoiseSettings& settings);

// The text of a noise table file of the folder: 52 for a name that is no table file
// name, then the file errors (53, 75, ...).
std::string ReadNoiseTableFile(const std::filesystem::path& folder, const std::string& name);

}  // namespace lokr
