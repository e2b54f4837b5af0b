#include "files/new_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/failure.h"
#include "files/file_access.h"
#include "files/save_leftovers.h"

namespace lokr {

namespace {

constexpr int kMostNumbers = 9999;

// Whether a name is in use (by anything, a dangling link too); a folder that cannot be
// looked into raises its error.
bool Taken(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return true;
  if (errno == ENOENT) return false;
  Fail(ErrorNumberForErrno(errno, error::kPathFileAccess));
}

// Writes the whole of `bytes`, synced to the disk when `sync`; the error number of a
// failed write, sync or close, else 0.
int WriteAndClose(int fd, std::string_view bytes, bool sync) {
  int err = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  if (err == 0 && sync && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

enum class Created { kYes, kTaken };

// Creates the file and writes all of it; a failure after creation removes it. A new file
// replaces nothing, so it is not synced: a crash loses only the file itself.
Created CreateExclusively(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return Created::kTaken;
    Fail(ErrorNumberForErrno(errno, error::kPathFileAccess));
  }
  const int err = WriteAndClose(fd, bytes, false);
  if (err != 0) {
    ::unlink(path.c_str());
    Fail(ErrorNumberForErrno(err, error::kDeviceIoError));
  }
  return Created::kYes;
}

}  // namespace

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  struct stat st {};
  mode_t mode = 0666;
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) Fail(error::kPathFileAccess);
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    Fail(ErrorNumberForErrno(errno, error::kPathFileAccess));
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // The design save's temporary name, so a picture interrupted here is cleaned up too.
  RemoveSaveLeftovers(folder);
  std::string temp = (folder / (std::string(kSaveTempPrefix) + "XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) Fail(ErrorNumberForErrno(errno, error::kPathFileAccess));
  int err = ::fchmod(fd, mode) != 0 ? errno : 0;
  // Synced before the rename, so the old file is never replaced by a partial one.
  const int write_err = WriteAndClose(fd, bytes, true);
  if (err == 0) err = write_err;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    Fail(ErrorNumberForErrno(err, error::kDeviceIoError));
  }
}

std::vector<std::string> WriteNumberedFiles(const std::filesystem::path& folder,
                                            std::string_view stem,
                                            const std::vector<NewFile>& files) {
  if (stem.empty() || stem.find('/') != std::string_view::npos || stem == "." || stem == "..")
    Fail(error::kBadFileName);
  for (int number = 1; number <= kMostNumbers; ++number) {
    const std::string base = std::string(stem) + (number == 1 ? "" : "-" + std::to_string(number));
    std::vector<std::string> names;
    bool free = true;
    for (const NewFile& f : files) {
      names.push_back(base + f.extension);
      if (Taken(folder / names.back())) free = false;
    }
    if (!free) continue;
    std::vector<std::string> written;
    try {
      for (size_t i = 0; i < files.size(); ++i) {
        if (CreateExclusively(folder / names[i], files[i].bytes) == Created::kTaken) break;
        written.push_back(names[i]);
      }
    } catch (const Failure&) {
      for (const std::string& name : written) ::unlink((folder / name).c_str());
      throw;
    }
    if (written.size() == files.size()) return written;
    // Another program took a name meanwhile: the set moves on together.
    for (const std::string& name : written) ::unlink((folder / name).c_str());
  }
  Fail(error::kPathFileAccess);
}

}  // namespace lokr
