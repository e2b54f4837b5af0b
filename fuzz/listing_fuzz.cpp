// The design-file listing over an arbitrary folder, and the load screen on it: entries of
// every kind (files, folders, links that lead to a file or nowhere, named pipes) under
// arbitrary names, listed by the reader (each name a design name, sorted, once, with a
// regular file behind it) and then shown by the load screen of the whole program, which
// loads a name from the input, with no crash and no inf or NaN on any screen.
//
// The input: entries, each a kind byte and a name ended by a 0 byte ('/' reads as '_');
// the last name is the one typed on the load screen, which is run when the first kind
// byte has its top bit set.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "files/design_file.h"
#include "fuzz_session.h"
#include "platform/key_code.h"
#include "screen_checker.h"
#include "screens/design_file_screens.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxEntries = 120;
// The worked example's design file, and one that fails to read.
constexpr std::string_view kDesignText =
    "12000\r\n3.9E-07\r\n1000\r\n6.4E-08\r\n.2\r\n100000\r\n5000000\r\n50000\r\n100\r\n"
    "1000000\r\n1500\r\n1\r\n1\r\n";

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void MakeEntry(const fs::path& folder, uint8_t kind, const std::string& name) {
  const fs::path p = folder / name;
  std::error_code ec;
  // A name given twice keeps its first entry: writing into a pipe made before would wait
  // for a reader.
  if (fs::exists(fs::symlink_status(p, ec))) return;
  switch (kind % 6) {
    case 0:
      std::ofstream(p, std::ios::binary) << kDesignText;
      break;
    case 1:
      std::ofstream(p, std::ios::binary) << kDesignText.substr(0, kind);
      break;
    case 2:
      fs::create_directory(p, ec);
      break;
    case 3:
      fs::create_symlink("DISPLAY.CFG", p, ec);
      break;
    case 4:
      fs::create_symlink("nowhere", p, ec);
      break;
    case 5:
      ::mkfifo(p.c_str(), 0600);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lokr::fuzzing::SessionRun run;
  lokr::ScriptedSession& session = run.session();
  const fs::path& folder = session.folder();
  std::string typed;
  size_t at = 0;
  for (size_t n = 0; at < size && n < kMaxEntries; ++n) {
    const uint8_t kind = data[at++];
    std::string name;
    while (at < size && data[at] != 0) name.push_back(data[at] == '/' ? '_' : data[at]), ++at;
    ++at;
    if (name.empty() || name == "." || name == ".." || name.size() > 255) continue;
    typed = name;
    MakeEntry(folder, kind, name);
  }

  const lokr::DesignFileListing listing = lokr::ListDesignFiles(folder, "*.LKR");
  if (listing.extension != ".LKR") __builtin_trap();
  if (!std::is_sorted(listing.names.begin(), listing.names.end()) ||
      std::adjacent_find(listing.names.begin(), listing.names.end()) != listing.names.end())
    __builtin_trap();
  // The upper-cased names of the regular files, links left out.
  std::set<std::string> regular;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::error_code ec;
    if (entry.is_regular_file(ec) && !entry.is_symlink(ec))
      regular.insert(Upper(entry.path().filename().string()));
  }
  for (const std::string& stem : listing.names)
    if (!lokr::IsDesignName(stem) || !regular.count(stem + ".LKR")) __builtin_trap();

  // The listing as the file screens show it, from the cursor where they start.
  lokr::fuzzing::ScreenChecker checker(session);
  lokr::Console& con = session.app().con;
  con.MoveCursor(2, 5);
  lokr::ListFiles(con, folder, "*.LKR");
  checker.Present(session.platform().display);
  // The whole program on the folder only for inputs that ask for it: it costs twenty
  // listings.
  if (size == 0 || !(data[0] & 0x80)) return 0;
  namespace key = lokr::key;
  // Typed in capitals, as the screen shows names, so that no typed word reads as "inf"
  // or "nan" on the screen.
  const std::string stem = Upper(typed.substr(0, typed.find('.')));
  session.script().Keys({key::kF2, 'S'}).Text(stem.substr(0, 60)).Keys({key::kEnter, key::kEnter});
  session.script().Key('Q');
  session.Run();
  return 0;
}
