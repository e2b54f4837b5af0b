// An installed LOKR reads each shipped file the current folder lacks from its data folder,
// without an error screen; a file in the current folder wins, even one that fails.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fonts/font_test_util.h"
#include "platform/key_code.h"
#include "support/scripted_session.h"
#include "support/title_golden.h"

namespace lokr {
namespace {

std::string Shipped(const char* name) {
  std::ifstream in(std::filesystem::path(LOKR_DATA_DIR) / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An empty current folder over a data folder holding the shipped font and configuration
// files, the latter with settings of their own, so that a test sees which copy was read.
class InstalledDefaults : public ::testing::Test {
 protected:
  InstalledDefaults() : s(/*with_config=*/false) {
    data.Write("tmSrb.fon", Shipped("tmSrb.fon"));
    data.Write("DISPLAY.CFG", "1\r\n2\r\n3\r\n1\r\n1\r\n0\r\n0\r\n0\r\n639\r\n349\r\n");
    data.Write("LOKR.CFG", "1\r\n7\r\n1\r\n");
    s.platform().data_folder = data.path();
  }
  font_test::TempFolder data;
  ScriptedSession s;
};

TEST_F(InstalledDefaults, AnEmptyFolderReadsEveryFileFromTheDataFolder) {
  s.script().Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode()) << "an error screen instead of the title screen";
    EXPECT_EQ(title_test::CompareWithGolden(d.graphics, "title"), "");
    EXPECT_EQ(s.app().display_config.DumpPrinterType, 1);
    EXPECT_EQ(s.app().display_config.DumpPort, 2);
    EXPECT_EQ(s.app().plot_config.PlotBackground, 1);
    EXPECT_EQ(s.app().plot_config.GridColour, 7);
  });
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(s.folder()));
}

TEST_F(InstalledDefaults, AFileInTheCurrentFolderWins) {
  s.WriteFile("lokr.cfg", "2, 3, 0\r\n");  // found regardless of case
  s.script().Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().plot_config.PlotBackground, 2);
    EXPECT_EQ(s.app().plot_config.GridColour, 3);
    EXPECT_EQ(s.app().display_config.DumpPrinterType, 1);  // the installed one
  });
  s.Run();
}

TEST_F(InstalledDefaults, AFailingFileInTheCurrentFolderShowsItsError) {
  s.WriteFile("DISPLAY.CFG", "0\r\n0\r\n");  // short
  std::filesystem::create_directory(s.folder() / "tmSrb.fon");
  s.script().Then([&](const Display& d) { EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  62 "); });
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    EXPECT_EQ(title_test::CompareWithGolden(d.graphics, "title_no_font"), "");
    EXPECT_EQ(s.app().display_config.DumpPrinterType, 3);  // the defaults kept
    EXPECT_EQ(s.app().plot_config.PlotBackground, 1);      // the other file: installed
  });
  s.Run();
}

TEST_F(InstalledDefaults, AFileTheDataFolderLacksTooIsNotFound) {
  std::filesystem::remove(data.path() / "LOKR.CFG");
  s.script().Then([&](const Display& d) { EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  53 "); });
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().display_config.DumpPrinterType, 1);
    EXPECT_EQ(s.app().plot_config.GridColour, 8);  // the default kept
  });
  s.Run();
}

TEST(InstalledDefaultsAbsent, WithoutADataFolderAMissingFileIsError53AsBefore) {
  ScriptedSession s(/*with_config=*/false);
  ASSERT_TRUE(s.platform().data_folder.empty());
  s.WriteFile("DISPLAY.CFG", Shipped("DISPLAY.CFG"));
  s.script().Then([&](const Display& d) { EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  53 "); });
  s.script().Key(key::kEnter).Then([&](const Display& d) { EXPECT_TRUE(d.graphics_mode()); });
  s.Run();
}

}  // namespace
}  // namespace lokr
