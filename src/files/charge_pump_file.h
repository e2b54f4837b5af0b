#pragma once
// Charge-pump design files, NAME.LKP in the current folder (names as design files take
// them): text, a first line naming the format and its version, then one "key = value" a
// line, the unit in the key. CR LF is written; CR LF, LF or CR is read, a tab counts as a
// blank, byte 26 ends the text, blank lines and lines starting with '#' are skipped.
//
//   LOKR charge-pump design, version 1
//   order = 3              2, 3 or 4
//   form = passive         or active (orders 2 and 3)
//   icp_a = 0.005          pump current, A
//   kvco_hz_per_v = 105000000
//   n = 5800
//   fref_hz = 10000000     with r = 10, or fpfd_hz alone
//   r = 10
//   fc_hz = 60600          the targets: fc_hz, pm_deg, gamma, t31 (orders 3 and 4),
//   pm_deg = 54.5          t43 (order 4)
//   gamma = 1.136
//   t31 = 0.6
//   leakage_a = 1e-09      optional
//   c1_f = 1.0263e-10      the components, c1_f c2_f r2_ohm (c3_f r3_ohm (c4_f r4_ohm))
//   ...
//
// Numbers are written as the shortest text that reads back to the same double and read
// as plain decimal numbers. A key left out takes the default the command line documents
// (files/charge_pump_design.h); a file with components describes the filter they make,
// one without them the filter its targets make.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/charge_pump_design.h"
#include "files/design_file.h"

namespace lokr {

inline constexpr std::string_view kChargePumpExtension = ".LKP";
inline constexpr std::string_view kChargePumpPattern = "*.LKP";
inline constexpr std::string_view kChargePumpFileFormat = "LOKR charge-pump design, version ";
inline constexpr int kChargePumpFileVersion = 1;

// A text that describes no design: the line it is on (0 where the fault is no one line's,
// such as a part left out) and what is wrong, what() "line 5: icp_a: must be greater than
// 0".
class ChargePumpFileError : public std::runtime_error {
 public:
  ChargePumpFileError(int line, const std::string& message);
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  int line_;
  std::string message_;
};

// One key and its value's text, from a line of a file (numbered from 1) or from elsewhere
// (line 0).
struct ChargePumpEntry {
  std::string key;
  std::string value;
  int line = 0;
};

// The design the entries make: unknown or repeated keys, values that are no number (or
// no form) and every refusal of BuildChargePumpDesign throw ChargePumpFileError with the
// entry's line.
ChargePumpDesign ChargePumpDesignFromEntries(const std::vector<ChargePumpEntry>& entries);

// The design's entries in the file's order: the kind, the loop's parts, the targets and
// the components where the design has them, the leakage where given.
std::vector<ChargePumpEntry> ChargePumpEntries(const ChargePumpDesign& design);

std::string ChargePumpFileText(const ChargePumpDesign& design);
// Throws ChargePumpFileError.
ChargePumpDesign ParseChargePumpFile(std::string_view text);

// A normalised name without the extension it was given with ("LOOP.LKP" -> "LOOP"); any
// other name as it is.
std::string WithoutChargePumpExtension(std::string name);

// Reads a file found regardless of case: the file errors as numbered failures (53 none),
// its text's faults as ChargePumpFileError.
ChargePumpDesign ReadChargePumpFile(const std::filesystem::path& folder,
                                    const std::string& file_name);
// Saves with the design files' atomic save (WriteDesignFile).
void WriteChargePumpFile(const std::filesystem::path& folder, const std::string& file_name,
                         const ChargePumpDesign& design);
// The folder's .LKP files as the file screens list design files.
DesignFileListing ListChargePumpFiles(const std::filesystem::path& folder);

}  // namespace lokr
