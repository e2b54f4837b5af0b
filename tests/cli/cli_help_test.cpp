// `lokr --help` against what the program has: every sub-command of the command table,
// every LOKR_ variable the sources read, lines that fit the 80 columns; and the manual
// page's list of sub-commands against the same table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cli/commands/command_table.h"
#include "cli/run_lokr.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The LOKR_ names in the lines of src/ that read the environment.
std::set<std::string> EnvironmentRead() {
  std::set<std::string> names;
  const std::regex name("\"(LOKR_[A-Z0-9_]+)\"");
  for (const auto& e : fs::recursive_directory_iterator(fs::path(LOKR_SOURCE_DIR) / "src")) {
    if (!e.is_regular_file()) continue;
    std::istringstream lines(Slurp(e.path()));
    for (std::string line; std::getline(lines, line);) {
      if (line.find("getenv(") == std::string::npos) continue;
      for (std::sregex_iterator m(line.begin(), line.end(), name), end; m != end; ++m)
        names.insert((*m)[1]);
    }
  }
  return names;
}

TEST(CommandLineHelp, ListsEverySubCommandAndEveryVariableWithinEightyColumns) {
  ScriptedSession s;
  const LokrResult r = RunLokr(s.folder(), {"--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80U) << line;
  for (const cli::SubCommand& c : cli::SubCommands()) {
    const std::string name(c.name);
    EXPECT_NE(r.out.find("\n  " + name + " "), std::string::npos) << name;
    const LokrResult own = RunLokr(s.folder(), {name, "--help"});
    EXPECT_EQ(own.status, 0) << name;
    EXPECT_EQ(own.out.find(std::string(c.description)), 0U) << name << ": " << own.out;
  }
  const std::set<std::string> read = EnvironmentRead();
  EXPECT_TRUE(read.contains("LOKR_GRAPHICS"));
  for (const std::string& variable : read)
    EXPECT_NE(r.out.find(variable), std::string::npos) << variable << " is not described";
}

TEST(CommandLineHelp, ManualPageDescribesEverySubCommand) {
  const std::string page = Slurp(fs::path(LOKR_SOURCE_DIR) / "docs/lokr.1");
  const size_t commands = page.find("\n.SH COMMANDS\n");
  ASSERT_NE(commands, std::string::npos);
  const size_t end = page.find("\n.SH ", commands + 1);
  const std::string section = page.substr(commands, end - commands);
  for (const cli::SubCommand& c : cli::SubCommands())
    EXPECT_NE(section.find("\n.TP\n.B " + std::string(c.name) + "\n"), std::string::npos) << c.name;
}

}  // namespace
}  // namespace lokr::testing
