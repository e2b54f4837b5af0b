#include "noise/noise_table.h"

#include <gtest/gtest.h>

#include <string>

namespace lokr::noise {
namespace {

NoiseTable Vco(const std::string& text) {
  return NoiseTable::Parse(text, "vco.txt", kVcoLoneSlopeDbPerDecade);
}

TEST(NoiseTable, ReadsEveryAllowedLayout) {
  const char* layouts[] = {
      "100 -80\n1000 -100\n10000 -120\n",
      "100\t-80\n1000\t\t-100\n10000 \t -120",  // tabs, no final newline
      "100,-80\n1000 , -100\n1e4,-120\n",       // commas, exponent
      "# offset dBc/Hz\n\n100 -80 # near\n  \n1000 -100\r\n+10000 -120\n",  // comments, CRLF
  };
  for (const char* text : layouts) {
    const NoiseTable t = Vco(text);
    ASSERT_EQ(t.rows().size(), 3u) << text;
    EXPECT_EQ(t.rows()[2].offset_hz, 10000) << text;
    EXPECT_EQ(t.rows()[2].dbc_hz, -120) << text;
    EXPECT_EQ(t.name(), "vco.txt");
  }
}

TEST(NoiseTable, ReadsDecimalCommasAndASpreadsheetsHeader) {
  const char* layouts[] = {
      "1,5e2 -80,5\n1500 -100,25\n",                              // blanks, decimal commas
      "1,5e2;-80,5\n1500;-100,25\n",                              // semicolons
      "offset_hz,dbc_hz\n150,-80.5\n1500,-100.25\n",              // a CSV header
      "Offset (Hz);L (dBc/Hz)\r\n150;-80,5\r\n1500;-100,25\r\n",  // a spreadsheet's export
      "# measured\n\nfreq\tlevel\n150\t-80.5\n1500\t-100.25\n",   // after comments
      "offset level\n150 -80.5\n1500 -100.25\n",
  };
  for (const char* text : layouts) {
    const NoiseTable t = Vco(text);
    ASSERT_EQ(t.rows().size(), 2u) << text;
    EXPECT_EQ(t.rows()[0].offset_hz, 150) << text;
    EXPECT_EQ(t.rows()[0].dbc_hz, -80.5) << text;
    EXPECT_EQ(t.rows()[1].dbc_hz, -100.25) << text;
  }
  EXPECT_EQ(Vco("1,5\n").rows()[0].dbc_hz, 5);  // one comma alone still splits the columns
}

TEST(NoiseTable, LinearInDbOverLogFrequencyAndEndSlopesBeyond) {
  const NoiseTable t = Vco("100 -80\n1000 -100\n10000 -130\n");
  struct Case {
    double f_hz, dbc_hz;
  } cases[] = {
      {100, -80},
      {1000, -100},
      {10000, -130},
      {316.22776601683796, -90},  // halfway between the first rows in log f
      {3162.2776601683795, -115},
      {10, -60},       // first segment's -20 dB/decade continued below
      {100000, -160},  // last segment's -30 dB/decade continued above
  };
  for (const Case& c : cases) EXPECT_NEAR(t.DbcHzAt(c.f_hz), c.dbc_hz, 1e-9) << c.f_hz;
  EXPECT_NEAR(t.LinearAt(1000), 1e-10, 1e-22);
}

TEST(NoiseTable, OneRowActsAsTheOneValueForm) {
  const NoiseTable vco = Vco("  10000, -100  # one point\n");
  const NoiseTable vco_value = NoiseTable::Point(10000, -100, kVcoLoneSlopeDbPerDecade);
  const NoiseTable ref = NoiseTable::Parse("1 -150\n", "ref.txt", kReferenceLoneSlopeDbPerDecade);
  for (double f : {10.0, 10000.0, 1e6}) {
    EXPECT_NEAR(vco.DbcHzAt(f), vco_value.DbcHzAt(f), 1e-12);
    EXPECT_NEAR(ref.DbcHzAt(f), NoiseTable::Flat(-150).DbcHzAt(f), 1e-12);
  }
  EXPECT_NEAR(vco.DbcHzAt(1000), -80, 1e-12);
  EXPECT_NEAR(ref.DbcHzAt(1e6), -150, 1e-12);
}

TEST(NoiseTable, RefusesMalformedTablesWithNameAndLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "vco.txt:1: the table has no rows"},
      {"# only a comment\n\n", "vco.txt:2: the table has no rows"},  // its last line
      {"100 -80\n1000\n", "vco.txt:2: expected two columns: offset in Hz and dBc/Hz"},
      {"100 -80 3\n", "vco.txt:1: expected two columns: offset in Hz and dBc/Hz"},
      {"100,-80,3\n", "vco.txt:1: expected two columns: offset in Hz and dBc/Hz"},
      {"100 -80\n\n10k -100\n", "vco.txt:3: the offset \"10k\" is no number"},
      {"100 loud\n", "vco.txt:1: the level \"loud\" is no number"},
      {"100 nan\n", "vco.txt:1: the level \"nan\" is no number"},
      {"inf -80\n", "vco.txt:1: the offset \"inf\" is no number"},
      {"100 -80\n1000 -1e308\n", "vco.txt:2: the level must lie within +-1000 dBc/Hz"},
      {"0 -80\n", "vco.txt:1: the offset must be positive"},
      {"-10 -80\n", "vco.txt:1: the offset must be positive"},
      {"100 -80\n100 -90\n", "vco.txt:2: the offsets must increase strictly"},
      {"100 -80\n50 -90\n", "vco.txt:2: the offsets must increase strictly"},
      {"100 -80\noffset,level\n", "vco.txt:2: the offset \"offset\" is no number"},
      {"offset,level\nHz,dBc\n", "vco.txt:2: the offset \"Hz\" is no number"},
      {"offset,level,note\n100,-80\n", "vco.txt:1: expected two columns: offset in Hz and dBc/Hz"},
      {"100;-80;3\n", "vco.txt:1: expected two columns: offset in Hz and dBc/Hz"},
      {"100 -80,5,1\n", "vco.txt:1: the level \"-80,5,1\" is no number"},
      {"1.5,5 -80\n", "vco.txt:1: the offset \"1.5,5\" is no number"},
  };
  for (const Case& c : cases) {
    try {
      Vco(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const NoiseInputError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace lokr::noise
