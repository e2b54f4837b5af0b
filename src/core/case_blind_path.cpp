#include "core/case_blind_path.h"

#include <sys/stat.h>

#include <ctime>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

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

std::optional<std::string> ListedMatch(const std::filesystem::path& folder,
                                       const std::string& name) {
  std::error_code ec;
  std::optional<std::string> best;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (SameIgnoringCase(n, name) && (!best || n < *best)) best = n;
  }
  return best;
}

// A folder's listing is what costs in a lookup that is not exact, and a program run
// in-process call after call (the Python module) looks up the same names in the same
// folder each time. A folder's entries change only with its modification time, so a
// match found in a listing stands while the folder's identity and time stay the same;
// but a change within the file system's time grain of the last one leaves the time as
// it was, so only a folder unchanged for some seconds before its listing is remembered.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  std::timespec modified{};

  bool operator==(const FolderStamp& o) const {
    return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

std::optional<FolderStamp> StampOf(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  return FolderStamp{st.st_dev, st.st_ino, st.st_mtim};
}

constexpr std::time_t kSettledSeconds = 3;
constexpr std::size_t kRememberedLookups = 64;

struct RememberedMatch {
  FolderStamp stamp;
  std::optional<std::string> match;
};

std::mutex remembered_mutex;
std::map<std::pair<std::string, std::string>, RememberedMatch> remembered;

}  // namespace

std::optional<std::filesystem::path> FindCaseBlind(const std::filesystem::path& folder,
                                                   const std::string& name) {
  // A remembered lookup is one whose exact name was missing from a listing that still
  // stands, so it answers first: one stat instead of two calls.
  const std::optional<FolderStamp> before = StampOf(folder);
  std::pair<std::string, std::string> key{folder.string(), name};
  if (before) {
    const std::lock_guard lock(remembered_mutex);
    const auto it = remembered.find(key);
    if (it != remembered.end() && it->second.stamp == *before) {
      if (!it->second.match) return std::nullopt;
      return folder / *it->second.match;
    }
  }
  std::error_code ec;
  const auto exact = folder / name;
  if (std::filesystem::symlink_status(exact, ec).type() != std::filesystem::file_type::not_found &&
      !ec)
    return exact;
  std::optional<std::string> match = ListedMatch(folder, name);
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  const std::optional<FolderStamp> after = StampOf(folder);
  if (before && after && *before == *after &&
      before->modified.tv_sec + kSettledSeconds < now.tv_sec) {
    const std::lock_guard lock(remembered_mutex);
    if (remembered.size() >= kRememberedLookups) remembered.clear();
    remembered[std::move(key)] = {*before, match};
  }
  if (!match) return std::nullopt;
  return folder / *match;
}

std::filesystem::path FolderHolding(const std::filesystem::path& folder,
                                    const std::filesystem::path& fallback,
                                    const std::string& name) {
  // The fallback is not searched, so the name may be absent there too.
  if (fallback.empty() || FindCaseBlind(folder, name)) return folder;
  return fallback;
}

}  // namespace lokr
