// Temporary files of saves that never finished go at the next save in their folder; a
// save in progress, other names, links and folders are never touched.

#include "files/save_leftovers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "files/design_file.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

namespace fs = std::filesystem;

// Sets both timestamps two minutes back, so that a file's age does not protect it from removal.
// With AT_SYMLINK_NOFOLLOW a link itself is aged and its target keeps its times.
void MakeOld(const fs::path& p) {
  const timespec two_minutes_ago[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), two_minutes_ago, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(SaveLeftovers, NameForm) {
  // A match is the prefix at the very start, then exactly six letters or digits: a1B2c3 passes,
  // while five, seven, or six with a dot among them fail.
  const struct {
    const char* name;
    bool is_temp;
  } cases[] = {
      {".lokr-save-a1B2c3", true},  {".lokr-save-ABCDE", false},   {".lokr-save-ABCDEFG", false},
      {".lokr-save-ABC.EF", false}, {"x.lokr-save-ABCDEF", false}, {"DESIGN.LKR", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSaveTempName(c.name), c.is_temp) << c.name;
}

TEST(SaveLeftovers, ASaveRemovesOnlyOldLeftoversOfItsOwn) {
  ScriptedSession s;
  const fs::path dir = s.folder();
  s.WriteFile(".lokr-save-OLD111", "torn");
  s.WriteFile(".lokr-save-NEW222", "a save in progress");
  s.WriteFile(".lokr-save-TOOLONG", "another name");
  s.WriteFile("outside.txt", "keep");
  fs::create_symlink(dir / "outside.txt", dir / ".lokr-save-LINK33");
  fs::create_directory(dir / ".lokr-save-DIR444");
  // NEW222 is left out, so only its recent time keeps it. The others are aged, so that a name, a
  // link or a folder that stays does so for what it is.
  for (const char* name : {".lokr-save-OLD111", ".lokr-save-TOOLONG", "outside.txt",
                           ".lokr-save-LINK33", ".lokr-save-DIR444"})
    MakeOld(dir / name);

  WriteDesignFile(dir, "TEST.LKR", "1\r\n");

  EXPECT_FALSE(fs::exists(dir / ".lokr-save-OLD111"));
  EXPECT_TRUE(fs::exists(dir / ".lokr-save-NEW222"));
  EXPECT_TRUE(fs::exists(dir / ".lokr-save-TOOLONG"));
  EXPECT_TRUE(fs::is_symlink(dir / ".lokr-save-LINK33"));
  EXPECT_TRUE(fs::is_directory(dir / ".lokr-save-DIR444"));
  // Reading the target back shows that the link was not followed to remove or empty it.
  std::ifstream kept(dir / "outside.txt");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "keep");
  EXPECT_TRUE(fs::is_regular_file(dir / "TEST.LKR"));
}

TEST(SaveLeftovers, AnotherUsersLeftoverStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
  ScriptedSession s;
  const fs::path p = s.folder() / ".lokr-save-THEIRS";
  s.WriteFile(".lokr-save-THEIRS", "not ours");
  ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
  // With a valid name and an old time, the owner is the one thing left that can keep this file.
  MakeOld(p);
  RemoveSaveLeftovers(s.folder());
  EXPECT_TRUE(fs::exists(p));
}

}  // namespace
}  // namespace lokr
