// The .LKP file of a charge-pump design: its bytes, the same doubles read back, the
// defaults of keys left out, every refusal with its line, and the file found, saved and
// listed as design files are.

#include "files/charge_pump_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/failure.h"

namespace lokr {
namespace {

namespace fs = std::filesystem;
using chargepump::Components;
using chargepump::FilterForm;

class TempFolder {
 public:
  TempFolder() {
    std::string path = (fs::temp_directory_path() / "lokr-lkp-XXXXXX").string();
    if (!mkdtemp(path.data())) throw std::runtime_error("no temporary folder");
    path_ = path;
  }
  ~TempFolder() { fs::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  fs::path path_;
};

const std::string kHeader = "LOKR charge-pump design, version 1\r\n";

void ExpectSameDesign(const ChargePumpDesign& a, const ChargePumpDesign& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.icp_a, b.icp_a);
  EXPECT_EQ(a.kvco_hz_per_v, b.kvco_hz_per_v);
  EXPECT_EQ(a.n, b.n);
  EXPECT_EQ(a.fpfd_hz, b.fpfd_hz);
  if (!a.fpfd_hz) {
    EXPECT_EQ(a.fref_hz, b.fref_hz);
    EXPECT_EQ(a.r, b.r);
  }
  ASSERT_EQ(a.targets.has_value(), b.targets.has_value());
  if (a.targets) {
    EXPECT_EQ(a.targets->fc_hz, b.targets->fc_hz);
    EXPECT_EQ(a.targets->pm_deg, b.targets->pm_deg);
    EXPECT_EQ(a.targets->gamma, b.targets->gamma);
    EXPECT_EQ(a.targets->T31, b.targets->T31);
    EXPECT_EQ(a.targets->T43, b.targets->T43);
  }
  ASSERT_EQ(a.components.has_value(), b.components.has_value());
  if (a.components) {
    const Components &x = *a.components, &y = *b.components;
    EXPECT_EQ(x.C1, y.C1);
    EXPECT_EQ(x.C2, y.C2);
    EXPECT_EQ(x.R2, y.R2);
    EXPECT_EQ(x.C3, y.C3);
    EXPECT_EQ(x.R3, y.R3);
    EXPECT_EQ(x.C4, y.C4);
    EXPECT_EQ(x.R4, y.R4);
  }
  EXPECT_EQ(a.leakage_a, b.leakage_a);
}

// The refusal's line and message, or a failure when the text is taken.
ChargePumpFileError Refusal(const std::string& body) {
  try {
    ParseChargePumpFile(kHeader + body);
  } catch (const ChargePumpFileError& e) {
    return e;
  }
  ADD_FAILURE() << "taken: " << body;
  return ChargePumpFileError(-1, "");
}

TEST(ChargePumpFile, TextIsTheFormatLineThenOneKeyALineWithCrLf) {
  ChargePumpDesign d = ParseChargePumpFile(kHeader);
  d.components = Components{.C1 = 1.026091060638845e-10,
                            .C2 = 2.0288103856758145e-09,
                            .C3 = 7.0820749047495704e-12,
                            .R2 = 4378.997623189045,
                            .R3 = 60391.056033213434};
  d.leakage_a = 0.1e-9;  // no short binary fraction: must still read back exactly
  const std::string text = ChargePumpFileText(d);
  EXPECT_EQ(text,
            "LOKR charge-pump design, version 1\r\n"
            "order = 3\r\n"
            "form = passive\r\n"
            "icp_a = 0.005\r\n"
            "kvco_hz_per_v = 1.05e+08\r\n"
            "n = 5800\r\n"
            "fref_hz = 1e+07\r\n"
            "r = 10\r\n"
            "fc_hz = 60600\r\n"
            "pm_deg = 54.5\r\n"
            "gamma = 1.136\r\n"
            "t31 = 0.6\r\n"
            "leakage_a = 1e-10\r\n"
            "c1_f = 1.026091060638845e-10\r\n"
            "c2_f = 2.0288103856758145e-09\r\n"
            "r2_ohm = 4378.997623189045\r\n"
            "c3_f = 7.0820749047495704e-12\r\n"
            "r3_ohm = 60391.056033213434\r\n");
  ExpectSameDesign(ParseChargePumpFile(text), d);
}

TEST(ChargePumpFile, RandomDesignsOfEveryKindReadBackAsTheSameDoubles) {
  std::mt19937_64 random(37);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto spread = [&](double lo, double hi) { return lo * std::pow(hi / lo, unit(random)); };
  const chargepump::FilterKind kinds[] = {{FilterForm::kPassive, 2},
                                          {FilterForm::kPassive, 3},
                                          {FilterForm::kPassive, 4},
                                          {FilterForm::kActive, 2},
                                          {FilterForm::kActive, 3}};
  for (int trial = 0; trial < 500; ++trial) {
    ChargePumpDesign d;
    d.kind = kinds[trial % 5];
    d.icp_a = spread(1e-6, 1e-2);
    d.kvco_hz_per_v = spread(1e5, 1e9);
    d.n = spread(1, 1e5);
    if (trial % 2) {
      d.fpfd_hz = spread(1e3, 1e8);
    } else {
      d.fref_hz = spread(1e5, 1e9);
      d.r = std::floor(spread(1, 1000));
    }
    const int order = d.kind.order;
    if (trial % 3 != 1)
      d.targets = chargepump::SynthesisTargets{spread(10, 1e6), 1 + 88 * unit(random),
                                               spread(0.1, 10), order >= 3 ? unit(random) : 0,
                                               order == 4 ? unit(random) : 0};
    if (trial % 3 != 0) {
      Components c{spread(1e-13, 1e-6), spread(1e-13, 1e-6), 0, 0, spread(1, 1e7), 0, 0};
      if (order >= 3) c.C3 = spread(1e-13, 1e-6), c.R3 = spread(1, 1e7);
      if (order == 4) c.C4 = spread(1e-13, 1e-6), c.R4 = spread(1, 1e7);
      d.components = c;
    }
    if (trial % 7 == 0) d.leakage_a = spread(1e-12, 1e-6);
    if (d.targets && ((order >= 3 && d.targets->T31 == 0) || (order == 4 && d.targets->T43 == 0)))
      continue;
    SCOPED_TRACE(ChargePumpFileText(d));
    ExpectSameDesign(ParseChargePumpFile(ChargePumpFileText(d)), d);
  }
}

TEST(ChargePumpFile, KeysLeftOutTakeTheCommandLinesDefaults) {
  const ChargePumpDesign d = ParseChargePumpFile(kHeader);
  EXPECT_EQ(d.kind, (chargepump::FilterKind{FilterForm::kPassive, 3}));
  EXPECT_EQ(d.icp_a, 5e-3);
  EXPECT_EQ(d.kvco_hz_per_v, 105e6);
  EXPECT_EQ(d.n, 5800);
  EXPECT_FALSE(d.fpfd_hz);
  EXPECT_EQ(d.fref_hz, 10e6);
  EXPECT_EQ(d.r, 10);
  ASSERT_TRUE(d.targets);
  EXPECT_EQ(d.targets->fc_hz, 60.6e3);
  EXPECT_EQ(d.targets->pm_deg, 54.5);
  EXPECT_EQ(d.targets->gamma, 1.136);  // the published check, whole
  EXPECT_EQ(d.targets->T31, 0.6);
  EXPECT_EQ(d.targets->T43, 0);
  EXPECT_FALSE(d.components);
  EXPECT_FALSE(d.leakage_a);

  // A target of one's own places the zero by gamma 1.
  EXPECT_EQ(ParseChargePumpFile(kHeader + "fc_hz = 10000\r\n").targets->gamma, 1);
  EXPECT_EQ(ParseChargePumpFile(kHeader + "t31 = 0.5\r\n").targets->gamma, 1);
  EXPECT_EQ(ParseChargePumpFile(kHeader + "icp_a = 0.001\r\n").targets->gamma, 1.136);
  EXPECT_EQ(ParseChargePumpFile(kHeader + "order = 4\r\n").targets->T43, 0.4);
  EXPECT_EQ(ParseChargePumpFile(kHeader + "order = 2\r\n").targets->T31, 0);

  // Components alone: the filter they make, no targets.
  const ChargePumpDesign given = ParseChargePumpFile(
      kHeader + "order = 2\r\nc1_f = 1e-10\r\nc2_f = 1e-9\r\nr2_ohm = 4700\r\n");
  EXPECT_FALSE(given.targets);
  ASSERT_TRUE(given.components);
  EXPECT_EQ(given.components->R2, 4700);
}

TEST(ChargePumpFile, ReadsAnyLineEndBlanksTabsCommentsAndStopsAtByte26) {
  const ChargePumpDesign d = ParseChargePumpFile(
      "  LOKR charge-pump design, version 1\t\n# bench loop\n\n\ticp_a\t=  +2.5e-3 \r"
      "form=active\r\norder = 2\x1agarbage = 1\n");
  EXPECT_EQ(d.icp_a, 2.5e-3);
  EXPECT_EQ(d.kind, (chargepump::FilterKind{FilterForm::kActive, 2}));
}

TEST(ChargePumpFile, EveryRefusalNamesItsLineAndWhatIsWrong) {
  struct Case {
    std::string body;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"icp_a = 0.005\r\nfoo = 1\r\n", 3, "unknown key 'foo'"},
      {"n = 100\r\n\r\nn = 200\r\n", 4, "n: given twice (first on line 2)"},
      {"icp_a 0.005\r\n", 2, "not a 'key = value' line"},
      {"icp_a = 5m\r\n", 2, "icp_a: '5m' is not a plain number"},
      {"icp_a = nan\r\n", 2, "icp_a: 'nan' is not a plain number"},
      {"icp_a = 1e999\r\n", 2, "icp_a: '1e999' lies outside the range of double precision"},
      {"c1_f = 2.1e-310\r\n", 2, "c1_f: '2.1e-310' lies outside the range of double precision"},
      {"icp_a = inf\r\n", 2, "icp_a: 'inf' lies outside the range of double precision"},
      {"icp_a = \r\n", 2, "icp_a: no value"},
      {"icp_a = +-1\r\n", 2, "icp_a: '+-1' is not a plain number"},
      {"# a\r\nicp_a = -0.005\r\n", 3, "icp_a: must be greater than 0"},
      {"form = Passive\r\n", 2, "form: 'Passive' must be passive or active"},
      {"order = 2.5\r\n", 2, "order: must be 2, 3 or 4"},
      {"order = 4\r\nform = active\r\n", 2, "order: an active filter has order 2 or 3"},
      {"t43 = 0.4\r\n", 2, "t43: is no target of a passive order 3 filter"},
      {"t31 = 1\r\n", 2, "t31: must be at least 0 and below 1"},
      {"pm_deg = 90\r\n", 2, "pm_deg: must be between 0 and 90 deg (both excluded)"},
      {"r = 10\r\nfpfd_hz = 1e6\r\n", 3,
       "fpfd_hz: give the comparison frequency or the reference frequency and its divider, not "
       "both"},
      {"leakage_a = 0\r\n", 2, "leakage_a: must be greater than 0"},
      {"\r\norder = 2\r\nkvco_hz_per_v = 2e18\r\n", 4,
       "kvco_hz_per_v: must lie between 1e-18 and 1e18 (the range in which a loop's figures are "
       "computed)"},
      {"fref_hz = 1e-18\r\nr = 2\r\n", 2,
       "fref_hz: fpfd = fref/R must lie between 1e-18 and 1e18 (the range in which a loop's "
       "figures are computed)"},
      {"c1_f = 1e-10\r\nc2_f = 1e-9\r\nr2_ohm = 1000\r\n", 0,
       "c3_f: is missing: a passive order 3 filter given by its components has C1, C2, R2, C3 "
       "and R3"},
      {"order = 2\r\nc1_f = 1e-10\r\nc2_f = 1e-9\r\nr2_ohm = 1e3\r\nc4_f = 1e-12\r\n", 6,
       "c4_f: is no part of a passive order 2 filter"},
      {"order = 2\r\nc1_f = 1e-10\r\nc2_f = 0\r\nr2_ohm = 1e3\r\n", 4,
       "c2_f: must be greater than 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const ChargePumpFileError e = Refusal(c.body);
    EXPECT_EQ(e.line(), c.line);
    EXPECT_EQ(e.message(), c.message);
    EXPECT_EQ(std::string(e.what()),
              c.line ? "line " + std::to_string(c.line) + ": " + c.message : c.message);
  }
}

TEST(ChargePumpFile, ATextWithoutTheFormatLineOrOfAnotherVersionIsRefusedAtLine1) {
  for (const std::string& text : {std::string(), std::string("order = 3\r\n"),
                                  std::string("LOKR charge-pump design, version 2\r\n"),
                                  std::string("LOKR charge-pump design, version 1x\r\n")}) {
    SCOPED_TRACE(text);
    try {
      ParseChargePumpFile(text);
      ADD_FAILURE() << "taken";
    } catch (const ChargePumpFileError& e) {
      EXPECT_EQ(e.line(), 1);
      EXPECT_NE(e.message().find("version"), std::string::npos) << e.message();
    }
  }
}

TEST(ChargePumpFile, EntriesFromElsewhereAreRefusedWithoutALine) {
  try {
    ChargePumpDesignFromEntries({{"order", "3", 0}, {"icp_a", "-1", 0}});
    ADD_FAILURE() << "taken";
  } catch (const ChargePumpFileError& e) {
    EXPECT_EQ(e.line(), 0);
    EXPECT_STREQ(e.what(), "icp_a: must be greater than 0");
  }
}

TEST(ChargePumpFile, IsFoundRegardlessOfCaseSavedOverItsOwnNameAndListed) {
  const TempFolder folder;
  EXPECT_THROW(
      try { ReadChargePumpFile(folder.path(), "LOOP.LKP"); } catch (const Failure& f) {
        EXPECT_EQ(f.number(), error::kFileNotFound);
        throw;
      },
      Failure);

  folder.Write("loop.lkp", kHeader + "n = 100\r\n");
  EXPECT_EQ(ReadChargePumpFile(folder.path(), "LOOP.LKP").n, 100);

  ChargePumpDesign d = ParseChargePumpFile(kHeader);
  d.n = 200;
  WriteChargePumpFile(folder.path(), "LOOP.LKP", d);
  EXPECT_FALSE(fs::exists(folder.path() / "LOOP.LKP"));  // replaced under its own name
  EXPECT_EQ(folder.Read("loop.lkp"), ChargePumpFileText(d));
  EXPECT_EQ(ReadChargePumpFile(folder.path(), "LOOP.LKP").n, 200);

  WriteChargePumpFile(folder.path(), "NEW.LKP", d);
  EXPECT_EQ(folder.Read("NEW.LKP"), ChargePumpFileText(d));
  folder.Write("OTHER.LKR", "1\r\n");
  folder.Write("TOOLONGNAME.LKP", kHeader);
  const DesignFileListing listing = ListChargePumpFiles(folder.path());
  EXPECT_EQ(listing.extension, ".LKP");
  EXPECT_EQ(listing.names, (std::vector<std::string>{"LOOP", "NEW"}));
}

TEST(ChargePumpFile, NamesLoseTheirExtensionOnlyWhenItIsTheirs) {
  EXPECT_EQ(WithoutChargePumpExtension("LOOP.LKP"), "LOOP");
  EXPECT_EQ(WithoutChargePumpExtension("LOOP.LKR"), "LOOP.LKR");
  EXPECT_EQ(WithoutChargePumpExtension(".LKP"), ".LKP");
}

}  // namespace
}  // namespace lokr
