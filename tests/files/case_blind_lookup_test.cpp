// A file named as a case-blind system's user types it, looked up again and again in the
// same folder as an in-process caller does: a listing may be remembered, but never past a
// change of the folder, nor one made in the time grain of a folder just changed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/case_blind_path.h"

namespace lokr::testing {
namespace {

namespace fs = std::filesystem;

class CaseBlindLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("lokr-case-blind-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Touch(const std::string& name) { std::ofstream(folder_ / name) << "1\n"; }
  // The folder's modification time set `seconds` back from now, as a folder left alone.
  void SetFolderTimeBack(int seconds) {
    struct stat st {};
    ::stat(folder_.c_str(), &st);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec -= seconds;
    ::utimensat(AT_FDCWD, folder_.c_str(), times, 0);
  }
  void SetFolderTime(timespec modified) {
    const timespec times[2] = {modified, modified};
    ::utimensat(AT_FDCWD, folder_.c_str(), times, 0);
  }

  fs::path folder_;
};

TEST_F(CaseBlindLookup, FindsTheExactNameElseTheFirstInByteOrder) {
  EXPECT_FALSE(FindCaseBlind(folder_, "LOKR.CFG"));
  Touch("lokr.cfg");
  Touch("Lokr.Cfg");
  EXPECT_EQ(FindCaseBlind(folder_, "LOKR.CFG"), folder_ / "Lokr.Cfg");
  EXPECT_EQ(FindCaseBlind(folder_, "lokr.cfg"), folder_ / "lokr.cfg");
}

TEST_F(CaseBlindLookup, AFolderChangedSinceALookupIsListedAgain) {
  Touch("OTHER.TXT");
  SetFolderTimeBack(3600);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(FindCaseBlind(folder_, "LOKR.CFG"));
  Touch("lokr.cfg");
  EXPECT_EQ(FindCaseBlind(folder_, "LOKR.CFG"), folder_ / "lokr.cfg");
  fs::remove(folder_ / "lokr.cfg");
  EXPECT_FALSE(FindCaseBlind(folder_, "LOKR.CFG"));
}

TEST_F(CaseBlindLookup, AListingOfAFolderJustChangedIsNotRemembered) {
  // A file made in the same tick of the folder's clock as the lookup leaves the folder's
  // time as it was; here the time is put back by hand to show it.
  Touch("OTHER.TXT");
  struct stat st {};
  ::stat(folder_.c_str(), &st);
  EXPECT_FALSE(FindCaseBlind(folder_, "LOKR.CFG"));
  Touch("lokr.cfg");
  SetFolderTime(st.st_mtim);
  EXPECT_EQ(FindCaseBlind(folder_, "LOKR.CFG"), folder_ / "lokr.cfg");
}

}  // namespace
}  // namespace lokr::testing
