#pragma once
// Files named as a user of a case-blind system would type them.

#include <filesystem>
#include <optional>
#include <string>

namespace lokr {

// The path of `name` in `folder`: an exact match, else the first name that differs only
// in case (in byte order), else none.
std::optional<std::filesystem::path> FindCaseBlind(const std::filesystem::path& folder,
                                                   const std::string& name);

// The folder to read the runtime file `name` from: `folder` when it holds the name (even
// one that then fails to read, so its fault is reported) or no `fallback` folder is given
// (empty), else `fallback`, the installed copies.
std::filesystem::path FolderHolding(const std::filesystem::path& folder,
                                    const std::filesystem::path& fallback, const std::string& name);

}  // namespace lokr
