/*
 * Probes a folder for the exact name first, then scans it ignoring ASCII case; the choice between
 * two folders rests on that same lookup.
 */
#include "core/case_blind_path.h"

#include <string_view>

#include "core/upper_case.h"

namespace lokr {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> FindCaseBlind(const std::filesystem::path& folder,
                                                   const std::string& name) {
  std::error_code ec;
  const auto exact = folder / name;
  // The link itself is examined, not its target, so a dangling link still counts as an exact
  // match.
  if (std::filesystem::symlink_status(exact, ec).type() != std::filesystem::file_type::not_found &&
      !ec)
    return exact;
  std::optional<std::string> best;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string n = it->path().filename().string();
    // Directory order is unspecified, so the smallest name is kept: for "readme", "README" beats
    // "ReadMe" because 'A' sorts before 'a'.
    if (SameIgnoringCase(n, name) && (!best || n < *best)) best = n;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

std::filesystem::path FolderHolding(const std::filesystem::path& folder,
                                    const std::filesystem::path& fallback,
                                    const std::string& name) {
  // The fallback is not searched, so the name may be absent there too.
  if (fallback.empty() || FindCaseBlind(folder, name)) return folder;
  return fallback;
}

}  // namespace lokr
