#pragma once
// Files that must never replace anything: each is created exclusively (O_EXCL, no link
// followed), and a taken name moves the whole set on to the next number.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lokr {

struct NewFile {
  std::string extension;  // ".svg"
  std::string bytes;
};

// Writes the files as STEM.ext, or STEM-2.ext, STEM-3.ext ... where any of the set's
// names is taken, all with the same number, and returns the names written. A failure
// removes what it had written and raises its numbered error (64 for a stem that names
// another folder, 75 when every number is taken).
std::vector<std::string> WriteNumberedFiles(const std::filesystem::path& folder,
                                            std::string_view stem,
                                            const std::vector<NewFile>& files);

}  // namespace lokr
