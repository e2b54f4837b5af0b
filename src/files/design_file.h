#pragma once
// Design files: 13 numbers, one per line, CR LF after each, in the current folder under
// a name of up to eight characters with the extension ".LKR".
//
// Line order: R1, C1, R2, C2 (ohms, farads), KD (V/rad), KO, KV (Hz/V), FR (Hz), N,
// BV (Hz), BO (Hz), detector type (1..6), KA.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/design_state.h"

namespace lokr {

inline constexpr int kDesignFileNumbers = 13;
using DesignValues = std::array<float, kDesignFileNumbers>;

// The extension of a design file, and the pattern the file screens list.
inline constexpr std::string_view kDesignExtension = ".LKR";
inline constexpr std::string_view kDesignPattern = "*.LKR";

// The typed name as the file screens use it: blanks trimmed, a-z upper-cased.
std::string NormalizeDesignName(std::string_view typed);
// A normalised name without the design extension it was given with ("FILTER.LKR" ->
// "FILTER"); any other name as it is.
std::string WithoutDesignExtension(std::string name);
// 1 to 8 characters, each a letter, a digit or one of _ - ! # $ % & ' ( ) @ ^ { } ~
// (upper-case letters only: the name is normalised first).
bool IsDesignName(std::string_view name);

// The file's 13 values from the design; KV goes back to Hz/V.
DesignValues DesignFileValues(const DesignState& ds);
// The file's bytes: the NumberText of each value, each line ended by CR LF.
std::string DesignFileText(const DesignValues& values);

// Writes the text as `file_name` in the folder without ever destroying the old file: a
// temporary file in the same folder is written, synced and closed, each step checked,
// then renamed over the old one. A file whose name differs only in case is replaced
// under its own name. Only regular files are replaced. Throws the numbered Failure.
void WriteDesignFile(const std::filesystem::path& folder, const std::string& file_name,
                     std::string_view text);

// Reads and checks a design file found regardless of case: 53 when there is none, 62 when
// it holds fewer than 13 numbers, 2 when a component or loop value is not greater than 0.
DesignValues ReadDesignFile(const std::filesystem::path& folder, const std::string& file_name);
// Fills the design from checked values: KV back to rad/s/V, the loop-gain warnings
// acknowledged. The design is left unchanged when a value fails to convert.
void ApplyDesignValues(DesignState& ds, const DesignValues& values);

// What the file screens list: the folder's full path, the stems of the loadable files of
// the pattern ("*.LKR"), sorted and upper-cased, and the space free for the user.
struct DesignFileListing {
  std::string folder;
  std::string extension;  // upper-cased, with its dot
  std::vector<std::string> names;
  float free_bytes = 0;
};
DesignFileListing ListDesignFiles(const std::filesystem::path& folder, std::string_view pattern);

}  // namespace lokr
