#include "files/save_leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

namespace lokr {

bool IsSaveTempName(std::string_view name) {
  if (name.size() != kSaveTempPrefix.size() + 6 || !name.starts_with(kSaveTempPrefix)) return false;
  for (const char c : name.substr(kSaveTempPrefix.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

void RemoveSaveLeftovers(const std::filesystem::path& folder, std::chrono::seconds min_age) {
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return;
  DIR* dir = ::fdopendir(dir_fd);
  if (dir == nullptr) {
    ::close(dir_fd);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir))
    if (IsSaveTempName(entry->d_name)) names.emplace_back(entry->d_name);

  const std::time_t now = std::time(nullptr);
  const uid_t user = ::geteuid();
  for (const std::string& name : names) {
    struct stat st {};
    if (::fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != user) continue;
    if (now - st.st_mtime <= min_age.count()) continue;
    // unlinkat removes the name itself: were it swapped for a link meanwhile, the link
    // goes, never what it points to.
    ::unlinkat(dir_fd, name.c_str(), 0);
  }
  ::closedir(dir);  // closes dir_fd too
}

}  // namespace lokr
