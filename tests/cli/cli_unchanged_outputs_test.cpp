// What the command line prints and writes, compared byte for byte with what it printed
// and wrote when the cases were recorded: reshaping the code must change none of it.
// The cases are tests/cli/unchanged/commands.txt; LOKR_UPDATE_GOLDEN=1 records them anew.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_lokr.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(LOKR_SOURCE_DIR) / "tests/cli/unchanged";
const fs::path kGolden = fs::path(LOKR_SOURCE_DIR) / "tests/golden/cli";

struct Case {
  std::string name;
  std::vector<std::string> args;
  std::string stdin_file;  // empty: nothing on standard input
};

std::vector<Case> ReadCases() {
  std::vector<Case> cases;
  std::ifstream in(kCases / "commands.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(':');
    Case c{line.substr(0, colon), {}, {}};
    std::istringstream words(line.substr(colon + 1));
    for (std::string w; words >> w;) c.args.push_back(w);
    if (c.args.size() >= 2 && c.args[c.args.size() - 2] == "<") {
      c.stdin_file = c.args.back();
      c.args.resize(c.args.size() - 2);
    }
    cases.push_back(c);
  }
  return cases;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything a case leaves: its status and output streams, and the files it made or
// changed.
std::map<std::string, std::string> Outcome(const Case& c) {
  ScriptedSession s;
  for (const auto& e : fs::directory_iterator(kCases / "inputs"))
    fs::copy_file(e.path(), s.folder() / e.path().filename());
  std::map<std::string, std::string> before;
  for (const auto& e : fs::directory_iterator(s.folder()))
    before[e.path().filename()] = Slurp(e.path());
  const std::string input = c.stdin_file.empty() ? "" : Slurp(s.folder() / c.stdin_file);
  const LokrResult r = RunLokr(s.folder(), c.args, input);
  std::map<std::string, std::string> outcome = {
      {"status", std::to_string(r.status) + "\n"}, {"stdout", r.out}, {"stderr", r.err}};
  for (const auto& e : fs::directory_iterator(s.folder())) {
    const std::string name = e.path().filename();
    std::string bytes = Slurp(e.path());
    const auto was = before.find(name);
    if (was == before.end() || was->second != bytes) outcome["files/" + name] = std::move(bytes);
  }
  return outcome;
}

std::map<std::string, std::string> Recorded(const std::string& name) {
  std::map<std::string, std::string> recorded;
  const fs::path folder = kGolden / name;
  if (!fs::exists(folder)) return recorded;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      recorded[fs::relative(e.path(), folder).generic_string()] = Slurp(e.path());
  return recorded;
}

void Record(const std::string& name, const std::map<std::string, std::string>& outcome) {
  const fs::path folder = kGolden / name;
  fs::remove_all(folder);
  for (const auto& [part, bytes] : outcome) {
    fs::create_directories((folder / part).parent_path());
    std::ofstream(folder / part, std::ios::binary) << bytes;
  }
}

TEST(UnchangedOutputs, EveryCommandPrintsAndWritesWhatItDidWhenRecorded) {
  const std::vector<Case> cases = ReadCases();
  ASSERT_FALSE(cases.empty());
  const char* update = std::getenv("LOKR_UPDATE_GOLDEN");
  const bool recording = update && std::string(update) == "1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::map<std::string, std::string> outcome = Outcome(c);
    if (recording) {
      Record(c.name, outcome);
      continue;
    }
    const std::map<std::string, std::string> recorded = Recorded(c.name);
    ASSERT_FALSE(recorded.empty()) << "not recorded: run with LOKR_UPDATE_GOLDEN=1";
    for (const auto& [part, bytes] : recorded) {
      const auto got = outcome.find(part);
      if (got == outcome.end()) {
        ADD_FAILURE() << part << " is no longer written";
        continue;
      }
      EXPECT_TRUE(got->second == bytes) << part << " differs:\n--- recorded\n"
                                        << bytes.substr(0, 2000) << "\n--- now\n"
                                        << got->second.substr(0, 2000);
    }
    for (const auto& [part, bytes] : outcome)
      EXPECT_TRUE(recorded.contains(part)) << part << " is new";
  }
}

}  // namespace
}  // namespace lokr::testing
