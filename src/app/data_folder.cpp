#include "app/data_folder.h"

#include <system_error>

namespace lokr {

std::filesystem::path DataFolder(const char* lokr_data, const std::filesystem::path& program,
                                 const std::filesystem::path& data_from_bin) {
  std::error_code ec;
  if (lokr_data && *lokr_data) {
    auto named = std::filesystem::absolute(lokr_data, ec);
    return ec ? std::filesystem::path(lokr_data) : named;
  }
  if (program.empty() || data_from_bin.empty()) return {};
  auto installed = (program.parent_path() / data_from_bin).lexically_normal();
  if (!std::filesystem::is_directory(installed, ec)) return {};
  return installed;
}

std::filesystem::path ProgramFile() {
  std::error_code ec;
  auto file = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : file;
}

}  // namespace lokr
