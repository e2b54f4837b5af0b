// E on the charge-pump components screen: the E-series candidates against
// `lokr cp standard`'s table, and a candidate taken into the design.

#include "screens/cp_standard_candidates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/run_lokr.h"
#include "cp_screens/cp_screens_fixtures.h"

namespace lokr::testing {
namespace {

// Reads in binary mode, so line ends count in the comparison. A file that cannot be opened gives
// an empty string.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// A candidate row as words: the rank, each filter part, fc and PM.
using Row = std::vector<std::string>;

// The command line's table rows without their score.
std::vector<Row> CliCandidates(const std::string& folder, const std::string& series) {
  const LokrResult r = RunLokr(folder, {"cp", "standard", "--series", series});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<Row> rows;
  std::istringstream in(r.out);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Row row;
    for (std::string w; words >> w;) row.push_back(w);
    // A candidate's line starts with its rank, so lines whose first word is not wholly digits,
    // such as headings, are skipped along with blank ones.
    if (row.empty() || row[0].find_first_not_of("0123456789") != std::string::npos) continue;
    row.pop_back();  // the score
    rows.push_back(row);
  }
  return rows;
}

// Builds a row in the word order of CliCandidates, so the two compare directly. The columns come
// from the screen's own constants, part k standing k steps right of the first. An unused row gives
// an empty rank.
Row ScreenCandidate(const TextScreen& t, int row, std::size_t parts) {
  Row words{Trimmed(t.Text(row, kCpRankColumn, kCpRankWidth))};
  for (std::size_t k = 0; k < parts; ++k)
    words.push_back(
        Trimmed(t.Text(row, kCpFirstPartColumn + kCpPartStep * static_cast<int>(k), kCpPartWidth)));
  words.push_back(Trimmed(t.Text(row, kCpFcColumn, kCpFcWidth)));
  words.push_back(Trimmed(t.Text(row, kCpPmColumn, kCpPmWidth)));
  return words;
}

TEST(CpStandardCandidates, EveryPageShowsTheCommandLinesRanking) {
  const struct {
    int key;
    const char* series;
  } kCases[] = {{'3', "E24"}, {'5', "E96"}};
  for (const auto& c : kCases) {
    ScriptedSession s;
    ScriptTestDesign(s);
    const std::vector<Row> cli = CliCandidates(s.folder().string(), c.series);
    // Two choices for each of five parts make 2^5 = 32 combinations. The size is asserted first
    // because it sets how many pages the loop below visits.
    ASSERT_EQ(cli.size(), 32u) << c.series;  // two neighbours of each of five parts
    s.script().Keys({'E', c.key});
    std::vector<Row> shown;
    // The loop queues one check and one PgDn a page, stopping when the pages seen cover the whole
    // table. The checks run later, inside Run(), and append to `shown` in page order, so its order
    // is the ranking's.
    for (std::size_t page = 0; page * kCpCandidatesPerPage < cli.size(); ++page) {
      s.script().Then([&](const Display& d) {
        for (int i = 0; i < kCpCandidatesPerPage; ++i) {
          const Row row = ScreenCandidate(d.text, kCpFirstCandidateRow + i, 5);
          // The last page may be partly filled, and its unused rows have a blank rank.
          if (!row[0].empty()) shown.push_back(row);
        }
      });
      s.script().Key(key::kPgDn);
    }
    s.Run();
    EXPECT_EQ(shown, cli) << c.series;
  }
}

// The list opens on rank 1 and each Down moves one rank on, so no Downs corresponds to --pick 1
// and two Downs to --pick 3.
TEST(CpStandardCandidates, TakingACandidateGivesThePickedLoopsResults) {
  const struct {
    int key;
    const char* series;
    int downs;
  } kCases[] = {{'3', "E24", 0}, {'2', "E12", 2}};
  for (const auto& c : kCases) {
    ScriptedSession s;
    ScriptTestDesign(s);
    s.script().Keys({'E', c.key});
    for (int i = 0; i < c.downs; ++i) s.script().Key(key::kDown);
    s.script().Key(key::kEnter);
    TextScreen results;
    // The results page is copied before F5 opens the save screen over it.
    s.script().Then([&](const Display& d) { results = d.text; });
    s.script().Key(key::kF5).Text("picked");
    s.Run();
    const std::string pick = std::to_string(c.downs + 1);
    EXPECT_EQ(results.Text(17, 57, 15), " Select Option ") << c.series;
    ExpectFiguresOf(ResultsPageValues(results), s.folder().string(),
                    {"standard", "--series", c.series, "--pick", pick});
    // The design taken is the one the command line saves for that pick.
    RunLokr(s.folder(), {"cp", "standard", "--series", c.series, "--pick", pick, "-o", "CLI"});
    // Without this check, two files that both failed to appear would read as equal empty strings.
    ASSERT_TRUE(std::filesystem::exists(s.folder() / "PICKED.LKP")) << c.series;
    EXPECT_EQ(FileBytes(s.folder() / "PICKED.LKP"), FileBytes(s.folder() / "CLI.LKP")) << c.series;
  }
}

TEST(CpStandardCandidates, EscKeepsTheCalculatedValues) {
  ScriptedSession s;
  ScriptTestDesign(s);
  // Down moves off the first candidate before Esc, so the test also shows that moving through the
  // list changes nothing in the design. The final comparison is with the plain design, not with a
  // picked one.
  s.script().Keys({'E', '3', key::kDown, key::kEsc}).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(5, 29, 21), " COMPUTED COMPONENTS ");
    EXPECT_EQ(d.text.Text(8, 26, 9), "102.61 pF");
  });
  s.script().Key(key::kEnter);
  s.Run();
  ExpectFiguresOf(ResultsPageValues(s.text()), s.folder().string(), {"design"});
}

}  // namespace
}  // namespace lokr::testing
