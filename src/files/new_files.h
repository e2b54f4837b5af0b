#pragma once
// Files written whole or not at all: new ones that never replace anything (created
// exclusively, O_EXCL, no link followed; a taken name moves the whole set on to the next
// number), and a named file replaced by a rename.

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

// Writes `bytes` as the file at `path` without destroying an old one on failure: a
// temporary file beside it is written, synced and closed, then renamed over it. Only a
// regular file is replaced (a link or anything else there raises 75).
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lokr
