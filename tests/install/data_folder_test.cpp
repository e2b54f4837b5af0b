/*
 * Checks how the data folder is chosen, using a temporary tree laid out like an installation and a
 * build folder. A variable with content comes first, then the path relative to the program's
 * folder if it exists, and otherwise the result is empty.
 */
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include "fonts/font_test_util.h"

namespace lokr {
namespace {

TEST(DataFolder, FromTheVariableOrBesideTheInstalledProgram) {
  const font_test::TempFolder root;
  const auto prefix = root.path() / "prefix";
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "share/lokr");
  const auto build = root.path() / "build";  // a build tree: the program, no data folder
  std::filesystem::create_directories(build);
  const auto installed = prefix / "bin/lokr";
  const struct {
    const char* what;
    const char* lokr_data;
    std::filesystem::path program;
    std::filesystem::path expected;
  } cases[] = {
      {"installed", nullptr, installed, prefix / "share/lokr"},
      {"empty variable ignored", "", installed, prefix / "share/lokr"},
      {"variable wins", "/srv/lokr", installed, "/srv/lokr"},
      {"variable for a build tree", "/srv/lokr", build / "lokr", "/srv/lokr"},
      {"build tree", nullptr, build / "lokr", ""},
      {"program unknown", nullptr, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataFolder(c.lokr_data, c.program, "../share/lokr"), c.expected) << c.what;
  // A relative value comes back as an absolute path under the current folder.
  EXPECT_EQ(DataFolder("data", installed, "../share/lokr"),
            std::filesystem::current_path() / "data");
}

TEST(DataFolder, ProgramFileIsThisTestProgram) {
  // This is tied to the test executable's name, so renaming that program means changing it here.
  EXPECT_EQ(ProgramFile().filename(), "lokr_tests");
}

}  // namespace
}  // namespace lokr
