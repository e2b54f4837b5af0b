#pragma once
// The temporary files of saves that never finished (a kill, a power loss) are removed
// when LOKR next saves in their folder.

#include <chrono>
#include <filesystem>
#include <string_view>

namespace lokr {

// A save writes ".lokr-save-" and six letters or digits (mkstemp's pattern) first.
inline constexpr std::string_view kSaveTempPrefix = ".lokr-save-";
bool IsSaveTempName(std::string_view name);

// Removes, in the folder itself, the regular files of exactly that name form that belong
// to the user and were last changed more than `min_age` ago (a save in progress is never
// that old). Links are never followed and nothing else is touched; failures are ignored.
void RemoveSaveLeftovers(const std::filesystem::path& folder,
                         std::chrono::seconds min_age = std::chrono::minutes(1));

}  // namespace lokr
