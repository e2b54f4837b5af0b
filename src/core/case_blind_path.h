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

}  // namespace lokr
