#pragma once
// Files of the current folder: found regardless of case (an exact match first), opened
// without following symbolic links, regular files only. System errors become the
// program's numbers (error::k... in core/failure.h): 53 no such file, 75 access
// (permission, a folder, a link, read-only), 76 a path part that is no folder, 61 disk
// full, 57 input/output error, 64 a name too long.

#include <filesystem>
#include <optional>
#include <string>

#include "core/case_blind_path.h"

namespace lokr {

// The bytes of a regular file, at most `max_bytes` of them. Throws the numbered Failure.
std::string ReadRegularFile(const std::filesystem::path& path, size_t max_bytes = 1 << 20);

// The program's error number for an errno value.
int ErrorNumberForErrno(int err, int otherwise);

}  // namespace lokr
