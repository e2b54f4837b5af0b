#pragma once
// Runs a deck as a user would, `ngspice -b deck.cir` in a folder of its own, and reads the
// rows of the table it prints: index, frequency, vdb(out), vp(out).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lokr::testing {

struct SpicePoint {
  double f_hz, vdb, vp_deg;
};

inline bool HaveNgspice() { return std::system("command -v ngspice > /dev/null 2>&1") == 0; }

inline std::vector<SpicePoint> RunNgspice(const std::string& deck) {
  std::string folder_template =
      (std::filesystem::temp_directory_path() / "lokr-netlist-XXXXXX").string();
  if (!mkdtemp(folder_template.data())) throw std::runtime_error("no temporary folder");
  const std::filesystem::path folder = folder_template;
  std::ofstream(folder / "deck.cir") << deck;
  const std::string command = "cd '" + folder.string() + "' && ngspice -b deck.cir 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("ngspice could not be started");
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  const int status = pclose(pipe);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(status, 0) << output;

  std::vector<SpicePoint> points;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::size_t index;
    SpicePoint p;
    if (fields >> index >> p.f_hz >> p.vdb >> p.vp_deg && index == points.size())
      points.push_back(p);
  }
  return points;
}

}  // namespace lokr::testing
