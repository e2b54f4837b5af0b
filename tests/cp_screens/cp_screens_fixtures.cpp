/*
 * Reads figures from two places, the results page's screen cells and the printed output of `lokr
 * cp`, into maps from label to text, and checks one against the other. The comparison walks a
 * table that pairs each page label with a section and label of the command's output, and runs the
 * command once for each section it meets. Values are compared as formatted text, so units and
 * rounding must agree too.
 */
#include "cp_screens/cp_screens_fixtures.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/run_lokr.h"

namespace lokr::testing {

namespace {

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// The results page's labels and the command line's, section by section.
struct SameFigure {
  const char* page_label;
  const char* section;
  const char* cli_label;
};

// A figure takes part in the comparison only if it has a row here. The labels are matched exactly,
// so Fref on the page needs its own pairing with fref.
constexpr SameFigure kSameFigures[] = {
    {"Icp", "Loop", "Icp"},
    {"Kvco", "Loop", "Kvco"},
    {"N", "Loop", "N"},
    {"Fref", "Loop", "fref"},
    {"R", "Loop", "R"},
    {"fpfd", "Loop", "fpfd"},
    {"fout", "Loop", "fout"},
    {"C1", "Components", "C1"},
    {"C2", "Components", "C2"},
    {"R2", "Components", "R2"},
    {"C3", "Components", "C3"},
    {"R3", "Components", "R3"},
    {"T1", "Time constants", "T1"},
    {"T2", "Time constants", "T2"},
    {"T3", "Time constants", "T3"},
    {"fc", "Figures", "fc"},
    {"PM", "Figures", "PM"},
    {"Gain Margin", "Figures", "gain margin"},
    {"Peaking", "Figures", "peaking"},
    {"-3 dB BW", "Figures", "-3 dB bandwidth"},
    {"|Z(fpfd)|", "Figures", "|Z(fpfd)|"},
};

}  // namespace

void ExpectFiguresOf(const std::map<std::string, std::string>& page, const std::string& folder,
                     const std::vector<std::string>& args) {
  std::map<std::string, std::map<std::string, std::string>> sections;
  for (const SameFigure& f : kSameFigures) {
    if (!sections.count(f.section)) sections[f.section] = CpSection(folder, args, f.section);
    const std::map<std::string, std::string>& cli = sections[f.section];
    // A value the command line leaves out (fref and R beside a given fpfd) the page does too.
    if (!cli.count(f.cli_label)) {
      // Absence has to agree as well: a page that shows a figure the command leaves out fails
      // here.
      EXPECT_EQ(page.count(f.page_label), 0u) << f.page_label;
      continue;
    }
    // ASSERT leaves the function on a missing label, before at() below could throw.
    ASSERT_TRUE(page.count(f.page_label)) << f.page_label;
    EXPECT_EQ(page.at(f.page_label), cli.at(f.cli_label)) << f.page_label;
  }
}

std::map<std::string, std::string> ResultsPageValues(const TextScreen& t) {
  // The page's two columns: labels at 4 and 41, values at 14 and 53.
  const struct { int label, value, end; } kColumns[] = {{4, 14, 40}, {41, 53, 78}};
  std::map<std::string, std::string> values;
  for (int row = 2; row <= 14; ++row)
    for (const auto& c : kColumns) {
      const std::string label = Trimmed(t.Text(row, c.label, c.value - c.label));
      if (!label.empty()) values[label] = Trimmed(t.Text(row, c.value, c.end - c.value));
    }
  return values;
}

std::map<std::string, std::string> CpSection(const std::string& folder,
                                             const std::vector<std::string>& args,
                                             const std::string& section) {
  std::vector<std::string> all = {"cp"};
  all.insert(all.end(), args.begin(), args.end());
  const LokrResult r = RunLokr(folder, all);
  // The function returns a value, so the fatal ASSERT form cannot be used. After a failed run the
  // map is built from whatever was printed.
  EXPECT_EQ(r.status, 0) << r.err;
  std::map<std::string, std::string> values;
  std::istringstream in(r.out);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    // An unindented line is a heading and a blank one ends a section, so the indented lines count
    // only after a heading equal to the name asked for.
    if (line.empty() || line[0] != ' ') {
      inside = line == section;
      continue;
    }
    // For "  fc = 60.6 kHz" the separator is found at 4, giving the label "fc" and the value from
    // position 7.
    const size_t eq = line.find(" = ");
    if (inside && eq != std::string::npos)
      values[Trimmed(line.substr(0, eq))] = line.substr(eq + 3);
  }
  return values;
}

}  // namespace lokr::testing
