#pragma once
// A phase-noise source given as one value or as a table of (offset Hz, dBc/Hz) rows,
// read from text. Between rows the level is linear in dB over log frequency; beyond the
// ends it goes on with the slope of the end segment. A single row has a slope of its own
// kind: flat for a reference, -20 dB/decade through the point for a VCO.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "noise/noise_settings.h"

namespace lokr::noise {

// The ranges an analysis is asked for, so that a refusal of one says which.
enum class RefusedRange { kOffsets, kBand };

// A table or an analysis input refused; what() says why (for a table: its name and line,
// "name:line: reason"; for a range: "offsets: reason" or "band: reason").
class NoiseInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  NoiseInputError(RefusedRange range, const std::string& reason)
      : std::runtime_error(std::string(range == RefusedRange::kBand ? "band" : "offsets") + ": " +
                           reason),
        range_(range),
        reason_(reason) {}

  // The range refused (none for another input), and why, without the range's name.
  std::optional<RefusedRange> range() const { return range_; }
  const std::string& reason() const { return reason_; }

 private:
  std::optional<RefusedRange> range_;
  std::string reason_;
};

inline constexpr double kReferenceLoneSlopeDbPerDecade = 0;
inline constexpr double kVcoLoneSlopeDbPerDecade = -20;

struct NoiseRow {
  double offset_hz;
  double dbc_hz;
};

class NoiseTable {
 public:
  // A flat level (a reference's one value).
  static NoiseTable Flat(double dbc_hz);
  // One point with the given slope through it (a VCO's "-100 dBc/Hz at 10 kHz").
  static NoiseTable Point(double offset_hz, double dbc_hz, double slope_db_per_decade);

  // Two columns a line, separated by blanks, tabs, a comma or a semicolon; a decimal
  // comma in place of the point where the columns are split by blanks or a semicolon
  // ("1,5e3 -92,5", "1,5e3;-92,5"); a spreadsheet's header of two column names as the
  // first line ("offset_hz,dbc_hz"); '#' comments to the line's end; blank lines allowed;
  // offsets positive and strictly increasing; levels within +-kMaxNoiseLevelDb; at least
  // one row. Anything else is refused with its line.
  // `name` (the file's name) starts every error message. A single row takes
  // lone_slope_db_per_decade.
  static NoiseTable Parse(std::string_view text, const std::string& name,
                          double lone_slope_db_per_decade);

  double DbcHzAt(double offset_hz) const;
  // Single-sideband phase noise L at the offset, 1/Hz.
  double LinearAt(double offset_hz) const;

  const std::vector<NoiseRow>& rows() const { return rows_; }
  const std::string& name() const { return name_; }  // empty for a value typed in

 private:
  NoiseTable(std::vector<NoiseRow> rows, double lone_slope, std::string name);

  std::vector<NoiseRow> rows_;
  double lone_slope_;  // dB/decade, used by a one-row table only
  std::string name_;
};

}  // namespace lokr::noise
