#include "support/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

namespace lokr::testing {

PtyProgram::PtyProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                       const std::vector<std::string>& env) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  const std::string slave_name = ptsname(master_);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master_, TIOCSWINSZ, &size);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  started_ = std::chrono::steady_clock::now();
  pid_ = fork();
  if (pid_ != 0) return;
  setsid();
  const int slave = open(slave_name.c_str(), O_RDWR);
  if (slave < 0) _exit(120);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  dup2(slave, STDERR_FILENO);
  if (chdir(folder.c_str()) != 0) _exit(121);
  setenv("TERM", "xterm-256color", 1);
  for (const std::string& e : env) {
    const auto eq = e.find('=');
    if (eq == std::string::npos)
      unsetenv(e.c_str());
    else
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
  }
  execv(args[0], args.data());
  _exit(127);
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtyProgram::ReadAvailable(int wait_ms) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, wait_ms) <= 0 || !(fd.revents & POLLIN)) {
    // A terminal whose program has gone answers at once; do not spin on it.
    if (fd.revents & (POLLHUP | POLLERR)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return;
  }
  char buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n > 0) {
    output_.append(buffer, static_cast<size_t>(n));
    last_output_ = std::chrono::steady_clock::now();
  }
}

std::chrono::microseconds PtyProgram::WaitForQuiet(std::chrono::milliseconds quiet,
                                                   std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    const size_t before = output_.size();
    ReadAvailable(static_cast<int>(quiet.count()));
    if (output_.size() == before && !output_.empty()) break;
  }
  if (output_.empty()) return std::chrono::microseconds(-1);
  return std::chrono::duration_cast<std::chrono::microseconds>(last_output_ - started_);
}

bool PtyProgram::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (output_.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= end) return false;
    ReadAvailable(50);
  }
  return true;
}

bool PtyProgram::Type(const std::string& bytes) {
  return master_ >= 0 &&
         write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

int PtyProgram::StopWith(int signal, std::chrono::milliseconds limit) {
  if (pid_ <= 0 || reaped_) return -1;
  kill(pid_, signal);
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      return status;
    }
    ReadAvailable(20);
  }
  return -1;
}

}  // namespace lokr::testing
