#include "cli/run_lokr.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace lokr::testing {

namespace {

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

LokrResult RunLokr(const std::filesystem::path& folder, const std::vector<std::string>& args,
                   const std::string& input) {
  const std::filesystem::path scratch = folder / ".lokr-run";
  std::filesystem::create_directories(scratch);
  std::ofstream(scratch / "in", std::ios::binary) << input;
  std::string command = "cd " + Quoted(folder.string()) + " && " + Quoted(LOKR_BINARY);
  for (const std::string& a : args) command += " " + Quoted(a);
  command += " <" + Quoted((scratch / "in").string()) + " >" + Quoted((scratch / "out").string()) +
             " 2>" + Quoted((scratch / "err").string());
  const int raw = std::system(command.c_str());
  LokrResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(scratch / "out");
  r.err = Slurp(scratch / "err");
  std::filesystem::remove_all(scratch);
  return r;
}

float ReadFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

}  // namespace lokr::testing
