#include "files/design_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "core/checked_math.h"
#include "core/failure.h"
#include "core/upper_case.h"
#include "files/file_access.h"
#include "files/save_leftovers.h"
#include "text/number_format.h"
#include "text/number_reader.h"

namespace lokr {

namespace {

constexpr size_t kMaxNameLength = 8;
constexpr int kDetectorTypeLine = 11;  // 0-based: line 12 of the file
constexpr std::string_view kNameSymbols = "_-!#$%&'()@^{}~";

// Closes a descriptor and removes the temporary file unless the save went through.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& folder) {
    path_ = (folder / (std::string(kSaveTempPrefix) + "XXXXXX")).string();
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) Fail(ErrorNumberForErrno(errno, error::kPathFileAccess));
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  void CloseChecked() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(ErrorNumberForErrno(errno, error::kDeviceIoError));
  }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool kept_ = false;
};

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(ErrorNumberForErrno(errno, error::kDeviceIoError));
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file a save writes to: an existing file of the name (also one differing only in
// case), which must be a regular file we may write, or the new upper-case name.
std::filesystem::path SaveTarget(const std::filesystem::path& folder, const std::string& name,
                                 mode_t& mode) {
  mode = NewFileMode();
  const auto found = FindCaseBlind(folder, name);
  if (!found) return folder / name;
  struct stat st {};
  if (::lstat(found->c_str(), &st) != 0) Fail(ErrorNumberForErrno(errno, error::kPathFileAccess));
  if (!S_ISREG(st.st_mode)) Fail(error::kPathFileAccess);
  if (::access(found->c_str(), W_OK) != 0) Fail(error::kPathFileAccess);
  mode = st.st_mode & 07777;
  return *found;
}

// "*.LKR" -> ".LKR"
std::string ExtensionOf(std::string_view pattern) {
  const auto dot = pattern.rfind('.');
  return dot == std::string_view::npos ? std::string() : UpperAscii(pattern.substr(dot));
}

}  // namespace

std::string NormalizeDesignName(std::string_view typed) {
  const auto first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = typed.find_last_not_of(' ');
  return UpperAscii(typed.substr(first, last - first + 1));
}

std::string WithoutDesignExtension(std::string name) {
  if (name.size() > kDesignExtension.size() && name.ends_with(kDesignExtension))
    name.resize(name.size() - kDesignExtension.size());
  return name;
}

bool IsDesignName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kNameSymbols.find(c) != std::string_view::npos;
  });
}

DesignValues DesignFileValues(const DesignState& ds) {
  const float kv_hz = KvInHzPerVolt(ds);
  return {ds.R1, ds.C1, ds.R2, ds.C2, ds.KD,           ds.KO, kv_hz,
          ds.FR, ds.N,  ds.BV, ds.BO, ds.DetectorType, ds.KA};
}

std::string DesignFileText(const DesignValues& values) {
  std::string text;
  for (float v : values) text += NumberText(v) + "\r\n";
  return text;
}

void WriteDesignFile(const std::filesystem::path& folder, const std::string& file_name,
                     std::string_view text) {
  mode_t mode = 0;
  const std::filesystem::path target = SaveTarget(folder, file_name, mode);
  RemoveSaveLeftovers(folder);
  TempFile temp(folder);
  WriteAll(temp.fd(), text);
  if (::fchmod(temp.fd(), mode) != 0) Fail(ErrorNumberForErrno(errno, error::kPathFileAccess));
  if (::fsync(temp.fd()) != 0) Fail(ErrorNumberForErrno(errno, error::kDeviceIoError));
  temp.CloseChecked();
  if (::rename(temp.path().c_str(), target.c_str()) != 0)
    Fail(ErrorNumberForErrno(errno, error::kPathFileAccess));
  temp.Keep();
}

DesignValues ReadDesignFile(const std::filesystem::path& folder, const std::string& file_name) {
  const auto path = FindCaseBlind(folder, file_name);
  if (!path) Fail(error::kFileNotFound);
  const std::vector<float> numbers = ReadFileNumbers(ReadRegularFile(*path), kDesignFileNumbers);
  DesignValues v{};
  std::copy_n(numbers.begin(), kDesignFileNumbers, v.begin());
  // Every component and loop value must be positive; the detector type (line 12) is
  // matched later and may hold anything.
  for (int i = 0; i < kDesignFileNumbers; ++i)
    if (i != kDetectorTypeLine && !(v[i] > 0)) Fail(error::kIncorrectData);
  return v;
}

void ApplyDesignValues(DesignState& ds, const DesignValues& v) {
  const float kv = KvFromHzPerVolt(ds, v[6]);
  ds.R1 = v[0];
  ds.C1 = v[1];
  ds.R2 = v[2];
  ds.C2 = v[3];
  ds.KD = v[4];
  ds.KO = v[5];
  ds.KV = kv;
  ds.FR = v[7];
  ds.N = v[8];
  ds.BV = v[9];
  ds.BO = v[10];
  ds.DetectorType = v[11];
  ds.KA = v[12];
  ds.WarningsAcknowledged = true;
}

DesignFileListing ListDesignFiles(const std::filesystem::path& folder, std::string_view pattern) {
  DesignFileListing listing;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(folder, ec);
  listing.folder = (ec ? folder : full).string();
  listing.extension = ExtensionOf(pattern);

  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
    const std::string name = UpperAscii(it->path().filename().string());
    const std::string& extension = listing.extension;
    if (name.size() <= extension.size() ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
      continue;
    const std::string stem = name.substr(0, name.size() - extension.size());
    if (IsDesignName(stem)) listing.names.push_back(stem);
  }
  // Names that differ only in case show once: typing the name loads one of them.
  std::sort(listing.names.begin(), listing.names.end());
  listing.names.erase(std::unique(listing.names.begin(), listing.names.end()), listing.names.end());

  std::error_code space_ec;
  const auto space = std::filesystem::space(folder, space_ec);
  listing.free_bytes = space_ec ? 0.0f : static_cast<float>(space.available);
  return listing;
}

}  // namespace lokr
