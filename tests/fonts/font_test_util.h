#pragma once
// The shipped title font file and small helpers for tests that take it apart.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/font_toolbox.h"

namespace lokr::font_test {

inline std::string ShippedFontFile() {
  std::ifstream in(std::string(LOKR_DATA_DIR) + "/tmSrb.fon", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline uint32_t Get(const std::string& f, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(f.at(at + i));
  return v;
}

inline void Put(std::string& f, size_t at, int bytes, uint32_t v) {
  for (int i = 0; i < bytes; ++i) f.at(at + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The file with its length and checksum made to fit its bytes again, so that the parser's
// other checks are the ones that see a fault.
inline std::string Sealed(std::string f) {
  if (f.size() >= 16) {
    Put(f, 8, 4, static_cast<uint32_t>(f.size()));
    Put(f, 12, 4, FontFileCrc32(std::string_view(f).substr(16)));
  }
  return f;
}

// Where font `i` (from 0) begins.
inline size_t FontAt(const std::string& f, int i) { return Get(f, 16 + 8 * i, 4); }

// A fresh folder that removes itself.
class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("lokr-fonts-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path path_;
};

}  // namespace lokr::font_test
