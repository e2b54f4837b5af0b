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

}  // namespace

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
  EXPECT_EQ(r.status, 0) << r.err;
  std::map<std::string, std::string> values;
  std::istringstream in(r.out);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != ' ') {
      inside = line == section;
      continue;
    }
    const size_t eq = line.find(" = ");
    if (inside && eq != std::string::npos)
      values[Trimmed(line.substr(0, eq))] = line.substr(eq + 3);
  }
  return values;
}

}  // namespace lokr::testing
