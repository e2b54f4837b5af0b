#pragma once
// Where an installed LOKR finds its shipped configuration and font files.

#include <filesystem>
#include <optional>
#include <string>

namespace lokr {

// The data folder: `lokr_data` (the LOKR_DATA variable) when it is set and not empty,
// else the installed one beside the program's own folder (`data_from_bin`, relative to
// it, "../share/lokr") when it is a folder, else none (empty): a program run from its
// build tree reads only the current folder.
std::filesystem::path DataFolder(const char* lokr_data, const std::filesystem::path& program,
                                 const std::filesystem::path& data_from_bin);

// The running program's own file (from /proc/self/exe), or empty when unknown.
std::filesystem::path ProgramFile();

}  // namespace lokr
