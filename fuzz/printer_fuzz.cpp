// The printers of a real machine on arbitrary destinations and output: the destination
// text as the user sets it (the default file, a file name, a printer device, a print
// command with its words), the bytes written in pieces, and the port closed or dropped.
// Every run either prints, and then a file holds exactly what was written after what it
// held, or fails with a printer's number (68, 25, 24, 61, 27).
//
// The destinations stay inside the run's folder: file names hold no '/', the devices are
// /dev/null and /dev/full, and commands are found only in a folder of fake print
// commands (PATH names only it; a command named by a path is not run).
//
// The input: a mode byte, the destination text up to a 0 byte, then the output, cut into
// pieces at every 0xFE byte.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "fuzz_session.h"
#include "platform/system_printers.h"

namespace {

namespace fs = std::filesystem;

// Print commands: one that takes everything, one that fails, one that reads nothing, one
// that outlives the block limit.
constexpr std::pair<const char*, const char*> kFakeCommands[] = {
    {"lpr-ok", "#!/bin/sh\ncat >/dev/null\n"},
    {"lpr-fail", "#!/bin/sh\ncat >/dev/null\nexit 3\n"},
    {"lpr-deaf", "#!/bin/sh\nexit 0\n"},
    {"lpr-slow", "#!/bin/sh\nexec sleep 1\n"},
};

const fs::path& CommandFolder() {
  static const lokr::fuzzing::ProcessFolder folder("commands");
  static const bool made = [] {
    for (const auto& [name, text] : kFakeCommands) {
      const fs::path p = folder.path() / name;
      std::ofstream(p) << text;
      fs::permissions(p, fs::perms::owner_all);
    }
    ::setenv("PATH", folder.path().c_str(), 1);
    return true;
  }();
  (void)made;
  return folder.path();
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A destination that stays inside the run's folder and the fake commands.
bool Harmless(const std::string& dest) {
  if (dest.empty()) return true;
  if (dest.front() == '|') {
    const size_t start = dest.find_first_not_of(" \t", 1);
    if (start == std::string::npos) return true;
    const size_t end = dest.find_first_of(" \t", start);
    return dest.substr(start, end - start).find('/') == std::string::npos;
  }
  if (dest == "/dev/null" || dest == "/dev/full") return true;
  return dest.find('/') == std::string::npos && dest != "." && dest != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  CommandFolder();
  const fs::path& folder = lokr::fuzzing::RunFolder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());

  const uint8_t mode = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t end = rest.find('\0');
  std::string dest(rest.substr(0, end));
  const std::string_view output = end == std::string_view::npos ? "" : rest.substr(end + 1);
  // Modes 0-3 name a fixed kind of destination; the rest take the text as it is.
  switch (mode % 8) {
    case 0:
      dest.clear();
      break;
    case 1:
      dest = mode & 8 ? "/dev/full" : "/dev/null";
      break;
    case 2:
      dest = "|" + std::string(kFakeCommands[(mode >> 3) % 4].first) + " " + dest;
      break;
    case 3:
      // The default file already there, or something else in its place.
      if (mode & 8) {
        fs::create_directory(folder / "LPT1.PRN");
      } else if (mode & 16) {
        fs::create_symlink("elsewhere", folder / "LPT1.PRN");
      } else {
        std::ofstream(folder / "LPT1.PRN") << "before";
      }
      dest.clear();
      break;
    default:
      break;
  }
  if (!Harmless(dest)) return 0;

  const fs::path file = dest.empty()          ? folder / "LPT1.PRN"
                        : dest.front() == '|' ? fs::path()
                        : dest.front() == '/' ? fs::path()
                                              : folder / dest;
  std::error_code ec;
  const bool regular_before = !file.empty() && fs::is_regular_file(fs::symlink_status(file, ec));
  const std::string before = regular_before ? ReadAll(file) : std::string();

  lokr::PrinterSettings settings;
  settings.destination = [&dest](int) { return dest; };
  settings.block_limit = std::chrono::milliseconds(100);
  auto printers = lokr::MakeSystemPrinters(folder, settings);
  bool printed = false;
  try {
    auto port = printers->Open(1);
    size_t from = 0;
    while (from <= output.size()) {
      size_t cut = output.find('\xfe', from);
      if (cut == std::string_view::npos) cut = output.size();
      const auto piece = output.substr(from, cut - from);
      port->Write({reinterpret_cast<const uint8_t*>(piece.data()), piece.size()});
      from = cut + 1;
    }
    if (mode & 0x80) return 0;  // dropped without closing: the destructor ends it
    port->Close();
    printed = true;
  } catch (const lokr::Failure& f) {
    const int n = f.number();
    if (n != 68 && n != 25 && n != 24 && n != 61 && n != 27) __builtin_trap();
  }
  if (printed && !file.empty()) {
    std::string written;
    for (char c : output)
      if (c != '\xfe') written += c;
    if (ReadAll(file) != before + written) __builtin_trap();
  }
  return 0;
}
