// The .LKN file of a design's noise sources: its text, what it refuses, and where it is
// kept beside the design file.

#include "files/noise_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/failure.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

using noise::NoiseSettings;

namespace fs = std::filesystem;

NoiseSettings EveryValue() {
  NoiseSettings s;
  s.vco_dbc_hz = -100;
  s.vco_offset_hz = 10000;
  s.reference_table = "ref table.txt";
  s.pd_floor_dbc_hz = -160.5;
  s.en_nv_rt_hz = 10;
  s.in_pa_rt_hz = 0.1;  // no short decimal in binary: must still read back exactly
  s.temperature_k = 300;
  s.band_from_hz = 1000;
  s.band_to_hz = 25000;
  return s;
}

TEST(NoiseFile, TextIsOneKeyALineAndReadsBackTheSameValues) {
  const std::string text = NoiseFileText(EveryValue());
  EXPECT_EQ(text,
            "vco_dbc_hz = -100\r\n"
            "vco_offset_hz = 10000\r\n"
            "reference_table = ref table.txt\r\n"
            "pd_floor_dbc_hz = -160.5\r\n"
            "en_nv_rt_hz = 10\r\n"
            "in_pa_rt_hz = 0.1\r\n"
            "temperature_k = 300\r\n"
            "band_from_hz = 1000\r\n"
            "band_to_hz = 25000\r\n");
  EXPECT_EQ(ParseNoiseFile(text), EveryValue());
  EXPECT_EQ(NoiseFileText(NoiseSettings{}), "");
  EXPECT_EQ(ParseNoiseFile(""), NoiseSettings{});
}

TEST(NoiseFile, ReadsAnyLineEndBlanksAndComments) {
  NoiseSettings want;
  want.vco_table = "VCO.TXT";
  want.en_nv_rt_hz = 2.5e-3;
  EXPECT_EQ(ParseNoiseFile("# from the bench\n\n  vco_table=VCO.TXT  \ren_nv_rt_hz =\t2.5e-3"),
            want);
}

TEST(NoiseFile, MalformedTextIsRefusedWithError2) {
  const char* refused[] = {
      "vco_dbc_hz -100\r\n",                         // no '='
      "vco_level = -100\r\n",                        // unknown key
      "VCO_DBC_HZ = -100\r\nvco_offset_hz = 1\r\n",  // keys are lower case
      "temperature_k = 300\r\ntemperature_k = 290\r\n",
      "temperature_k = warm\r\n",
      "temperature_k = 300 K\r\n",
      "temperature_k = \r\n",
      "temperature_k = -1\r\n",
      "temperature_k = inf\r\n",
      "en_nv_rt_hz = nan\r\n",
      "pd_floor_dbc_hz = 1e400\r\n",
      "pd_floor_dbc_hz = -1001\r\n",
      "vco_dbc_hz = -100\r\n",     // a level needs its offset
      "vco_offset_hz = 1000\r\n",  // and an offset its level
      "vco_dbc_hz = -100\r\nvco_offset_hz = 0\r\n",
      "vco_dbc_hz = -100\r\nvco_offset_hz = 1e3\r\nvco_table = V.TXT\r\n",
      "reference_dbc_hz = -150\r\nreference_table = R.TXT\r\n",
      "reference_table = ../R.TXT\r\n",  // tables stay in the folder
      "reference_table = /etc/passwd\r\n",
      "reference_table = ..\r\n",
      "reference_table = \r\n",
      "band_from_hz = 100\r\n",
      "band_from_hz = 1000\r\nband_to_hz = 100\r\n",
  };
  for (const char* text : refused) {
    try {
      ParseNoiseFile(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), error::kIncorrectData) << text;
    }
  }
}

TEST(NoiseFile, TableNamesArePlainNamesOfTheFolder) {
  for (const char* name : {"VCO.TXT", "my vco", "a.b.c", "~1"}) EXPECT_TRUE(IsTableFileName(name));
  for (const std::string& name :
       {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("a\\b"),
        std::string("a\tb"), std::string("a\0b", 3), std::string(256, 'a')})
    EXPECT_FALSE(IsTableFileName(name)) << name;
}

TEST(NoiseFile, NamedAfterTheDesignFile) {
  EXPECT_EQ(NoiseFileNameFor("FILTER.LKR"), "FILTER.LKN");
  EXPECT_EQ(NoiseFileNameFor("A"), "A.LKN");
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(NoiseFile, SavedWithValuesAndRemovedWithoutThem) {
  ScriptedSession s;
  s.WriteFile("filter.lkn", "temperature_k = 1\r\n");
  // A file differing in case is replaced under its own name, as a design file is.
  SaveNoiseFile(s.folder(), "FILTER.LKN", EveryValue());
  EXPECT_EQ(ReadBytes(s.folder() / "filter.lkn"), NoiseFileText(EveryValue()));
  EXPECT_FALSE(fs::exists(s.folder() / "FILTER.LKN"));
  EXPECT_EQ(ReadNoiseFile(s.folder(), "FILTER.LKN"), EveryValue());

  // No values: the old file would describe another design.
  SaveNoiseFile(s.folder(), "FILTER.LKN", NoiseSettings{});
  EXPECT_FALSE(fs::exists(s.folder() / "filter.lkn"));
  EXPECT_EQ(ReadNoiseFile(s.folder(), "FILTER.LKN"), std::nullopt);
  SaveNoiseFile(s.folder(), "FILTER.LKN", NoiseSettings{});  // nothing to remove

  // Only a regular file is removed.
  fs::create_directory(s.folder() / "DIR.LKN");
  try {
    SaveNoiseFile(s.folder(), "DIR.LKN", NoiseSettings{});
    ADD_FAILURE();
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), error::kPathFileAccess);
  }
  EXPECT_TRUE(fs::is_directory(s.folder() / "DIR.LKN"));
}

TEST(NoiseFile, TableFilesAreReadFromTheFolderOnly) {
  ScriptedSession s;
  s.WriteFile("vco.txt", "100 -80\n");
  fs::create_directory(s.folder() / "sub");
  s.WriteFile("sub/in.txt", "100 -80\n");
  EXPECT_EQ(ReadNoiseTableFile(s.folder(), "VCO.TXT"), "100 -80\n");
  const struct {
    const char* name;
    int error;
  } cases[] = {{"sub/in.txt", error::kBadFileNameOrNumber},
               {"../x", error::kBadFileNameOrNumber},
               {"none.txt", error::kFileNotFound},
               {"sub", error::kPathFileAccess}};
  for (const auto& c : cases) {
    try {
      ReadNoiseTableFile(s.folder(), c.name);
      ADD_FAILURE() << c.name;
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), c.error) << c.name;
    }
  }
}

}  // namespace
}  // namespace lokr
