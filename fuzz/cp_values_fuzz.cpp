// The command line's charge-pump values: any texts for the options of lokr cp design,
// analyze, sweep and netlist, run in-process. A run completes (status 0, an output with no
// inf or nan) or refuses (status 2) with a message on standard error: no crash, no hang,
// no other status.
//
// Input: the command (its first byte, modulo 4), then options, each a byte choosing it
// (modulo the table's size) and, for an option with a value, the value up to a 0 byte.
// Values are given as --option=VALUE, so no value is ever read as an option.
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace {

constexpr const char* kCommands[] = {"design", "analyze", "sweep", "netlist"};

struct Option {
  const char* name;
  bool takes_value;
};

constexpr Option kOptions[] = {
    {"--order", true}, {"--active", false}, {"--icp", true}, {"--kvco", true},    {"--n", true},
    {"--fpfd", true},  {"--fref", true},    {"--r", true},   {"--leakage", true}, {"--fc", true},
    {"--pm", true},    {"--gamma", true},   {"--t31", true}, {"--t43", true},     {"--c1", true},
    {"--c2", true},    {"--r2", true},      {"--c3", true},  {"--r3", true},      {"--c4", true},
    {"--r4", true},    {"--from", true},    {"--to", true},  {"--json", false},   {"--csv", false},
};

// Standard output and error of a run, in memory; the sanitizers report on the real
// standard error.
class Capture {
 public:
  Capture() {
    saved_out_ = ::dup(1);
    saved_err_ = ::dup(2);
    out_ = ::memfd_create("lokr-out", 0);
    err_ = ::memfd_create("lokr-err", 0);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::close(null);
    static int report_fd = ::dup(2);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(report_fd)));
  }

  void Begin() {
    Reset(out_);
    Reset(err_);
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(out_, 1);
    ::dup2(err_, 2);
  }

  // Ends the capture: what was written to each.
  std::pair<std::string, std::string> End() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(saved_out_, 1);
    ::dup2(saved_err_, 2);
    return {Read(out_), Read(err_)};
  }

 private:
  static void Reset(int fd) {
    if (::ftruncate(fd, 0) != 0) __builtin_trap();
    ::lseek(fd, 0, SEEK_SET);
  }
  static std::string Read(int fd) {
    std::string text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<size_t>(n));
    return text;
  }

  int saved_out_, saved_err_, out_, err_;
};

bool HasNonNumber(const std::string& text) {
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Capture capture;
  if (size == 0) return 0;
  std::vector<std::string> args = {"lokr", "cp", kCommands[data[0] % 4]};
  size_t i = 1;
  while (i < size) {
    const Option& option = kOptions[data[i++] % std::size(kOptions)];
    if (!option.takes_value) {
      args.emplace_back(option.name);
      continue;
    }
    std::string value;
    while (i < size && data[i] != 0) value += static_cast<char>(data[i++]);
    ++i;  // the 0 byte
    args.push_back(std::string(option.name) + "=" + value);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  capture.Begin();
  const int status = lokr::cli::RunCommandLine(static_cast<int>(args.size()), argv.data());
  const auto [out, err] = capture.End();
  if (status == 0 && (out.empty() || HasNonNumber(out))) __builtin_trap();
  if (status == 2 && err.empty()) __builtin_trap();
  if (status != 0 && status != 2) __builtin_trap();
  return 0;
}
