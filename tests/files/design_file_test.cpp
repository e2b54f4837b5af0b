#include "files/design_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "core/checked_math.h"
#include "platform/key_code.h"
#include "results/results_fixtures.h"
#include "screens/design_file_screens.h"
#include "screens/screens.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

namespace fs = std::filesystem;
using testing::SampleValueDesign;
using testing::WorkedExampleDesign;

const char kSampleFile[] =
    "12000\r\n3.9E-07\r\n1000\r\n6.4E-08\r\n.2\r\n100000\r\n5000000\r\n50000\r\n100\r\n"
    "1000000\r\n1500\r\n1\r\n1\r\n";

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs one design-file screen with a typed name; returns the failure it raised, or 0.
template <typename Screen>
int RunWithName(ScriptedSession& s, const std::string& name, Screen screen) {
  s.script().Text(name);
  try {
    screen(s.app());
  } catch (const Failure& f) {
    return f.number();
  }
  return 0;
}

int Save(ScriptedSession& s, const std::string& name) {
  return RunWithName(s, name, [](App& a) { SaveDesign(a); });
}
int Load(ScriptedSession& s, const std::string& name) {
  return RunWithName(s, name, [](App& a) { LoadDesign(a); });
}

TEST(DesignFile, SampleValueDesignHasTheDocumentedLines) {
  EXPECT_EQ(DesignFileText(DesignFileValues(SampleValueDesign())), kSampleFile);
}

TEST(DesignFile, NumbersUseThePlainNumberText) {
  DesignValues v{};
  v.fill(1);
  v[0] = 0.2f;
  v[1] = 5.0E7f;
  v[2] = -12.5f;
  v[3] = 5.0E6f;
  const std::string text = DesignFileText(v);
  EXPECT_EQ(text.substr(0, 30), ".2\r\n5E+07\r\n-12.5\r\n5000000\r\n1\r\n");
}

TEST(DesignFile, SampleValueDesignRoundTripsExactly) {
  ScriptedSession s;
  s.app().ds = SampleValueDesign();
  ASSERT_EQ(Save(s, "sample"), 0);
  EXPECT_EQ(ReadBytes(s.folder() / "SAMPLE.LKR"), kSampleFile);

  ScriptedSession t;
  fs::copy_file(s.folder() / "SAMPLE.LKR", t.folder() / "SAMPLE.LKR");
  ASSERT_EQ(Load(t, "Sample"), 0);
  const DesignState& a = s.app().ds;
  const DesignState& b = t.app().ds;
  for (auto f :
       {&DesignState::R1, &DesignState::C1, &DesignState::R2, &DesignState::C2, &DesignState::KD,
        &DesignState::KO, &DesignState::KV, &DesignState::FR, &DesignState::N, &DesignState::BV,
        &DesignState::BO, &DesignState::DetectorType, &DesignState::KA})
    EXPECT_EQ(a.*f, b.*f);
  EXPECT_TRUE(b.WarningsAcknowledged);
}

TEST(DesignFile, SaveLoadAndSaveAgainGiveTheSameBytes) {
  ScriptedSession s;
  s.app().ds = WorkedExampleDesign();
  ASSERT_EQ(Save(s, "filter"), 0);
  const std::string first = ReadBytes(s.folder() / "FILTER.LKR");
  EXPECT_EQ(first.substr(0, 22), "9007.718\r\n3.902357E-07");

  ScriptedSession t;
  t.WriteFile("FILTER.LKR", first);
  ASSERT_EQ(Load(t, "filter"), 0);
  ASSERT_EQ(Save(t, "again"), 0);
  EXPECT_EQ(ReadBytes(t.folder() / "AGAIN.LKR"), first);
  // KV goes back to rad/s/V within the rounding of single precision.
  EXPECT_NEAR(t.app().ds.KV, s.app().ds.KV, s.app().ds.KV * 1.0e-7);
}

TEST(DesignFile, LoadConvertsKvAndKeepsTheOtherFields) {
  ScriptedSession s;
  s.WriteFile("K.LKR", "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1000\r\n1\r\n1\r\n1\r\n1\r\n7\r\n1\r\n");
  s.app().ds.KL = 3;
  s.app().ds.PM = 45;
  ASSERT_EQ(Load(s, "k"), 0);
  EXPECT_EQ(s.app().ds.KV, Store(Real{1000} * 2 * s.app().ds.PI));
  EXPECT_EQ(s.app().ds.DetectorType, 7);
  EXPECT_EQ(s.app().ds.KL, 3);  // chosen only by the types 1 to 6, later
  EXPECT_EQ(s.app().ds.PM, 45);
}

TEST(DesignFileName, BadNamesAreRefusedBeforeAnyFileIsTouched) {
  const char* const names[] = {"TOOLONGNAME",
                               "A.LKR",
                               "A B",
                               "A/B",
                               "..",
                               "A*",
                               "A?",
                               "A\"",
                               "A:B",
                               ("\xC4"
                                "B"),
                               "A\\B",
                               "A+B",
                               ".",
                               "A.",
                               ".LKR"};
  for (const char* name : names) {
    ScriptedSession s;
    s.app().ds = WorkedExampleDesign();
    const std::vector<std::string> before = FolderNames(s.folder());
    EXPECT_EQ(Save(s, name), error::kBadFileName) << name;
    EXPECT_EQ(FolderNames(s.folder()), before) << name;
    const DesignState ds = s.app().ds;
    EXPECT_EQ(Load(s, name), error::kBadFileNameOrNumber) << name;
    EXPECT_EQ(s.app().ds.R1, ds.R1);
  }
}

// Names that cannot come through the line editor (it drops control keys) but must never
// reach the file system either.
TEST(DesignFileName, ControlCharactersAndFolderNamesAreNoDesignNames) {
  const std::string refused[] = {"",    ".",   "..",  std::string("A\0B", 3), "A\x01", "\tA",
                                 "A\r", "A/B", "A\\B"};
  for (const std::string& name : refused) EXPECT_FALSE(IsDesignName(name)) << name;
  EXPECT_TRUE(IsDesignName("A"));
  EXPECT_TRUE(IsDesignName("~1"));
}

TEST(DesignFileName, EveryAllowedCharacterSaves) {
  const struct {
    const char* typed;
    const char* file;
  } cases[] = {{"_-!#$%&'", "_-!#$%&'.LKR"},
               {"()@^{}~1", "()@^{}~1.LKR"},
               {"12345678", "12345678.LKR"},
               {"  filter9 ", "FILTER9.LKR"}};
  for (const auto& c : cases) {
    ScriptedSession s;
    s.app().ds = SampleValueDesign();
    EXPECT_EQ(Save(s, c.typed), 0) << c.typed;
    EXPECT_EQ(ReadBytes(s.folder() / c.file), kSampleFile) << c.typed;
  }
}

TEST(DesignFileLoad, ShortFileRaises62AndChangesNothing) {
  ScriptedSession s;
  s.app().ds = WorkedExampleDesign();
  s.WriteFile("SHORT.LKR", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n");
  EXPECT_EQ(Load(s, "short"), error::kInputPastEnd);
  EXPECT_EQ(s.app().ds.R1, WorkedExampleDesign().R1);
  EXPECT_FALSE(s.app().ds.WarningsAcknowledged);
}

TEST(DesignFileLoad, ImpossibleValuesRaise2AndChangeNothing) {
  // Each of the twelve component and loop values in turn is 0 or negative.
  for (int line = 0; line < kDesignFileNumbers; ++line) {
    if (line == 11) continue;  // the detector type
    DesignValues v = DesignFileValues(SampleValueDesign());
    v[line] = line % 2 ? 0.0f : -1.0f;
    ScriptedSession s;
    s.app().ds = WorkedExampleDesign();
    s.WriteFile("BAD.LKR", DesignFileText(v));
    EXPECT_EQ(Load(s, "bad"), error::kIncorrectData) << line;
    EXPECT_EQ(s.app().ds.KV, WorkedExampleDesign().KV);
    EXPECT_EQ(s.app().ds.R1, WorkedExampleDesign().R1);
  }
}

// Through the error screen: the number, its message (or none), Enter, the main menu, and
// the design in memory as it was before the load.
TEST(DesignFileLoad, RefusedFileShowsItsErrorThenTheMainMenuWithTheDesignKept) {
  DesignValues zero_kd = DesignFileValues(SampleValueDesign());
  zero_kd[4] = 0;
  const struct {
    std::string file;
    const char* error_text;
    const char* message;
  } cases[] = {
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n", "Error #  62 ", ""},
      {"", "Error #  62 ", ""},
      {DesignFileText(zero_kd), "Error #  2 ", "Incorrect Data Entry or Missing Data"},
  };
  for (const auto& c : cases) {
    ScriptedSession s;
    s.app().ds = WorkedExampleDesign();
    s.WriteFile("ODD.LKR", c.file);
    s.script()
        .Text("odd")
        .Then([&](const Display& d) {
          EXPECT_EQ(d.text.Text(10, 33, static_cast<int>(std::string(c.error_text).size())),
                    c.error_text);
          std::string message = c.message;
          EXPECT_EQ(d.text.Text(12, 22, 36), message.empty() ? std::string(36, ' ') : message);
          EXPECT_EQ(d.text.Text(14, 28, 23), "<CR> to Restart Program");
        })
        .Key(key::kEnter)
        .Then([&](const Display& d) { EXPECT_TRUE(d.graphics_mode()) << "the title screen"; });
    testing::RunChainFrom(s.app(), ScreenId::kLoadDesign);
    EXPECT_TRUE(s.script().finished());
    const DesignState kept = WorkedExampleDesign();
    for (auto f : {&DesignState::R1, &DesignState::C1, &DesignState::R2, &DesignState::C2,
                   &DesignState::KD, &DesignState::KV, &DesignState::KA})
      EXPECT_EQ(s.app().ds.*f, kept.*f);
    EXPECT_FALSE(s.app().ds.WarningsAcknowledged);
  }
}

TEST(DesignFileLoad, FindsANameThatDiffersInCase) {
  ScriptedSession s;
  s.WriteFile("filter.lkr", kSampleFile);
  EXPECT_EQ(Load(s, "FILTER"), 0);
  EXPECT_EQ(s.app().ds.R1, 12000);
}

TEST(DesignFileLoad, MissingFileShowsNotFoundThenTheLoadScreen) {
  ScriptedSession s;
  testing::ScreenRecorder shown(s);
  s.script().Text("nope").Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(20, 16, 47), "Enter Design File Name (.LKR assumed) then <CR>");
  });
  s.script().Key(key::kEnter);
  testing::RunChainFrom(s.app(), ScreenId::kLoadDesign);
  EXPECT_TRUE(shown.Showed(10, 33, "Error #  53 "));
  EXPECT_TRUE(shown.Showed(12, 22, "          File not Found            "));
  EXPECT_TRUE(shown.Showed(12, 31, "No File Selected!"));
}

TEST(DesignFileLoad, LoadedDesignIsAnalysedAndGoesToThePlot) {
  ScriptedSession s;
  s.WriteFile("SAMPLE.LKR", kSampleFile);
  s.script().Text("sample");
  EXPECT_EQ(RunLoadDesign(s.app()), ScreenId::kBodePlot);
  EXPECT_EQ(s.app().ds.T1, Store(Real{12000} * 3.9E-07f));
  EXPECT_GT(s.app().ds.BWT, 0);
  EXPECT_TRUE(s.app().ds.WarningsAcknowledged);
}

TEST(DesignFileLoad, EmptyNameGoesToTheMainMenu) {
  ScriptedSession s;
  testing::ScreenRecorder shown(s);
  s.script().Key(key::kEnter);
  EXPECT_EQ(RunLoadDesign(s.app()), ScreenId::kMainMenu);
  EXPECT_TRUE(shown.Showed(12, 31, "No File Selected!"));
  EXPECT_TRUE(shown.Showed(21, 26, "<CR> to exit File Selection"));
}

TEST(DesignFileSave, ReplacesTheOldFileAndLeavesNoTemporaryFile) {
  ScriptedSession s;
  s.WriteFile("FILTER.LKR", "old");
  ::chmod((s.folder() / "FILTER.LKR").c_str(), 0640);
  s.app().ds = SampleValueDesign();
  const std::vector<std::string> before = FolderNames(s.folder());
  ASSERT_EQ(Save(s, "filter"), 0);
  EXPECT_EQ(ReadBytes(s.folder() / "FILTER.LKR"), kSampleFile);
  EXPECT_EQ(FolderNames(s.folder()), before);
  struct stat st {};
  ::stat((s.folder() / "FILTER.LKR").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(DesignFileSave, ReplacesAFileWhoseNameDiffersInCase) {
  ScriptedSession s;
  s.WriteFile("filter.lkr", "old");
  s.app().ds = SampleValueDesign();
  ASSERT_EQ(Save(s, "FILTER"), 0);
  EXPECT_EQ(ReadBytes(s.folder() / "filter.lkr"), kSampleFile);
  EXPECT_FALSE(fs::exists(s.folder() / "FILTER.LKR"));
}

TEST(DesignFileSave, RefusesToReplaceALinkOrAFolder) {
  ScriptedSession s;
  s.WriteFile("target.txt", "keep");
  fs::create_symlink(s.folder() / "target.txt", s.folder() / "LINK.LKR");
  fs::create_directory(s.folder() / "DIR.LKR");
  s.app().ds = SampleValueDesign();
  EXPECT_EQ(Save(s, "link"), error::kPathFileAccess);
  EXPECT_EQ(Save(s, "dir"), error::kPathFileAccess);
  EXPECT_TRUE(fs::is_symlink(s.folder() / "LINK.LKR"));
  EXPECT_EQ(ReadBytes(s.folder() / "target.txt"), "keep");
  EXPECT_TRUE(fs::is_directory(s.folder() / "DIR.LKR"));
}

TEST(DesignFileSave, FailureResumesAtTheSaveScreen) {
  ScriptedSession s;
  s.app().ds = SampleValueDesign();
  fs::create_directory(s.folder() / "X.LKR");
  s.script().Text("x");
  try {
    SaveDesign(s.app());
    ADD_FAILURE();
  } catch (const ScreenFailure& f) {
    EXPECT_EQ(f.resume(), ErrorResume::kSaveScreen);
  }
}

class ListingTest : public ::testing::Test {
 protected:
  std::vector<std::string> Rows() {
    Console& con = s_.app().con;
    con.SetColour(7, 0);
    con.Clear();
    con.MoveCursor(2, 5);
    ListFiles(con, s_.folder(), "*.LKR");
    std::vector<std::string> rows;
    for (int r = 1; r <= kTextRows; ++r) {
      std::string row = s_.platform().display.text.RowText(r);
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
    }
    return rows;
  }
  ScriptedSession s_;
};

TEST_F(ListingTest, ShowsOnlyLoadableNamesSortedInCells) {
  for (const char* name : {"b.lkr", "A.LKR", "LONGNAME9.LKR", "C.TXT", "F G.LKR", "z_1.Lkr",
                           "0.LKR", "M.LKR.LKR", "N.LKRX"})
    s_.WriteFile(name, kSampleFile);
  fs::create_directory(s_.folder() / "D.LKR");
  fs::create_symlink(s_.folder() / "A.LKR", s_.folder() / "E.LKR");
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(rows[1], "    " + fs::absolute(s_.folder()).string());
  EXPECT_EQ(rows[2], "0       .LKR      A       .LKR      B       .LKR      Z_1     .LKR");
  EXPECT_EQ(rows[3].substr(0, 1), " ");
  EXPECT_EQ(rows[3].substr(rows[3].size() - 11), " Bytes free");
  EXPECT_EQ(rows[4], "");
}

TEST_F(ListingTest, NamesDifferingOnlyInCaseShowOnce) {
  for (const char* name : {"filter.lkr", "FILTER.LKR", "Filter.Lkr", "G.LKR"})
    s_.WriteFile(name, kSampleFile);
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(rows[2], "FILTER  .LKR      G       .LKR");
}

TEST_F(ListingTest, MoreThanFourFilesContinueOnTheNextRow) {
  for (const char* name : {"A.LKR", "B.LKR", "C.LKR", "D.LKR", "E.LKR"}) s_.WriteFile(name, "");
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(rows[2], "A       .LKR      B       .LKR      C       .LKR      D       .LKR");
  EXPECT_EQ(rows[3], "E       .LKR");
  EXPECT_NE(rows[4].find("Bytes free"), std::string::npos);
}

TEST_F(ListingTest, EmptyFolderShowsPathAndFreeSpaceOnly) {
  fs::remove(s_.folder() / "DISPLAY.CFG");
  const std::vector<std::string> rows = Rows();
  EXPECT_NE(rows[2].find("Bytes free"), std::string::npos);
}

TEST(SaveScreen, ShowsItsTextsOverTheListing) {
  ScriptedSession s;
  for (int i = 0; i < 90; ++i)
    s.WriteFile(std::string("F").append(std::to_string(i)).append(".LKR"), "");
  s.script().Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(20, 19, 42), "Enter New Design File Name  (.LKR assumed)");
    EXPECT_EQ(d.text.At(20, 19).fg, 10);
    EXPECT_EQ(d.text.Text(21, 29, 22), "<CR> to exit Save File");
    EXPECT_EQ(d.text.Text(22, 3, 8), "CAUTION!");
    EXPECT_EQ(d.text.At(22, 3).fg, 14);
    EXPECT_EQ(d.text.Text(22, 12, 55), "Any .LKR Files with the same Name will be written over.");
    EXPECT_EQ(d.text.cursor_row(), 24);
    EXPECT_EQ(d.text.cursor_column(), 37);
  });
  s.script().Key(key::kEnter);
  EXPECT_EQ(SaveDesign(s.app()), SaveOutcome::kNoName);
}

}  // namespace
}  // namespace lokr
