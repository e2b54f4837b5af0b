#pragma once
// A program run on a pseudo-terminal of its own, as a user would start it in a terminal:
// its screen output is collected, it can be waited for, signalled and stopped.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace lokr::testing {

class PtyProgram {
 public:
  // Starts `argv` in `folder` with the environment changed by `env` ("NAME=value" sets,
  // "NAME" alone removes) on an 80x25 terminal of type xterm-256color.
  PtyProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
             const std::vector<std::string>& env = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  pid_t pid() const { return pid_; }
  // Reads output until it holds `text` or the time runs out; whether it came.
  bool WaitForOutput(const std::string& text,
                     std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Reads output until none has come for `quiet`; the time from the start to the last
  // byte (a program's first screen is drawn then), or a negative time on no output.
  std::chrono::microseconds WaitForQuiet(
      std::chrono::milliseconds quiet, std::chrono::milliseconds limit = std::chrono::seconds(10));
  const std::string& output() const { return output_; }
  // Types `bytes` on the terminal's keyboard; whether they all went.
  bool Type(const std::string& bytes);
  // Sends the signal and waits for the program to end; its wait status, or -1 when it
  // did not end in time (it is then killed).
  int StopWith(int signal, std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  void ReadAvailable(int wait_ms);

  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::string output_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point last_output_;
};

}  // namespace lokr::testing
