// Every signal that ends LOKR leaves the terminal as it was: modes, the normal screen and
// a visible cursor. The program dies of the signal as it would have (SIGPIPE is ignored),
// and the end signals end it as Q does.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/terminal/terminal_front_end.h"
#include "terminal/pty_child.h"

namespace lokr {
namespace {

using testing::SameModes;

// The child: takes the terminal over, says "ready" on the pipe, and waits for input
// until it ends. With `picture`, it shows the graphics page as a kitty picture.
[[noreturn]] void RunChild(const char* slave_name, int report_fd, bool picture) {
  testing::AttachChildToTerminal(slave_name);
  if (picture)
    setenv("LOKR_GRAPHICS", "kitty", 1);
  else
    setenv("LOKR_GRAPHICS", "braille", 1);
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  std::string error;
  std::unique_ptr<FrontEnd> front_end = MakeTerminalFrontEnd(&error);
  if (!front_end) _exit(21);
  Display display;
  if (picture) {
    display.SetGraphicsMode();
    display.graphics.Line(0, 0, 639, 349, 14);
  }
  display.text.Write("WAITING");
  front_end->Present(display);
  [[maybe_unused]] const ssize_t n = write(report_fd, "ready\n", 6);
  KeyBuffer keys;
  while (front_end->Pump(keys, std::chrono::milliseconds{1000}) != InputStatus::kEnded) {
  }
  front_end.reset();
  _exit(0);
}

struct SignalRun {
  int status = 0;
  bool restored = false;
  std::string output_after_signal;
};

// Starts the child on a fresh pseudo-terminal, sends `signals` in turn once it is ready
// and collects how it ended.
SignalRun RunWithSignals(std::initializer_list<int> signals, bool picture = false) {
  SignalRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
  const std::string slave_name = ptsname(master);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master, TIOCSWINSZ, &size);
  const int watcher = open(slave_name.c_str(), O_RDWR | O_NOCTTY);
  termios before{};
  tcgetattr(watcher, &before);
  int report[2];
  if (pipe(report) != 0) return run;

  const pid_t child = fork();
  if (child == 0) {
    close(master);
    close(watcher);
    close(report[0]);
    RunChild(slave_name.c_str(), report[1], picture);
  }
  close(report[1]);

  std::string output, reports;
  auto pending = signals.begin();
  bool ready = false;
  // A child that has closed its files may need a moment more to become reapable, so the
  // limit is a time, not a number of polls; signals go 200 ms apart.
  const auto start = std::chrono::steady_clock::now();
  auto last_signal = start;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    pollfd fds[2] = {{master, POLLIN, 0}, {report[0], POLLIN, 0}};
    if (poll(fds, 2, 50) < 0) continue;
    char buffer[4096];
    if (fds[0].revents & POLLIN) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) output.append(buffer, static_cast<size_t>(n));
    }
    if (fds[1].revents & POLLIN) {
      const ssize_t n = read(report[0], buffer, sizeof buffer);
      if (n > 0) reports.append(buffer, static_cast<size_t>(n));
    }
    if (fds[1].revents & POLLHUP) usleep(1000);  // the child is ending: no need to spin
    if (!ready && reports == "ready\n") ready = true;
    const auto now = std::chrono::steady_clock::now();
    if (ready && pending != signals.end() && now - last_signal >= std::chrono::milliseconds(200)) {
      if (pending == signals.begin()) output.clear();
      kill(child, *pending++);
      last_signal = now;
    }
    if (pending == signals.end() && waitpid(child, &run.status, WNOHANG) == child) {
      // What the terminal still had to say.
      while (poll(fds, 1, 50) > 0 && (fds[0].revents & POLLIN)) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<size_t>(n));
      }
      termios after{};
      tcgetattr(watcher, &after);
      run.restored = SameModes(before, after);
      run.output_after_signal = output;
      break;
    }
  }
  if (waitpid(child, nullptr, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(master);
  close(watcher);
  close(report[0]);
  return run;
}

TEST(TerminalSignals, EverySignalThatEndsTheProgramRestoresTheTerminal) {
  for (const int sig : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                        SIGSEGV, SIGABRT, SIGRTMIN}) {
    const SignalRun run = RunWithSignals({sig});
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == sig)
        << strsignal(sig) << " status " << run.status;
    EXPECT_TRUE(run.restored) << strsignal(sig);
    // The normal screen back and the cursor shown.
    EXPECT_NE(run.output_after_signal.find("\x1b[?1049l"), std::string::npos) << strsignal(sig);
    EXPECT_NE(run.output_after_signal.find("\x1b[?25h"), std::string::npos) << strsignal(sig);
  }
}

// The picture is deleted before the terminal's modes are put back, on a crash as on an
// end signal; a crash first closes a picture that may be on its way (ST).
TEST(TerminalSignals, APictureIsRemovedOnTheWayOut) {
  const std::string remove = "\x1b_Ga=d,d=I,q=2,i=1\x1b\\";
  for (const int sig : {SIGSEGV, SIGTERM}) {
    const SignalRun run = RunWithSignals({sig}, true);
    EXPECT_TRUE(run.restored) << strsignal(sig);
    const size_t removed = run.output_after_signal.find(remove);
    EXPECT_NE(removed, std::string::npos) << strsignal(sig);
    EXPECT_LT(removed, run.output_after_signal.find("\x1b[?1049l")) << strsignal(sig);
    if (sig == SIGSEGV) {
      EXPECT_EQ(run.output_after_signal.find("\x1b\\" + remove), 0u);
    }
  }
}

TEST(TerminalSignals, EndSignalsEndAsQuitAndSigpipeIsIgnored) {
  for (const auto& signals :
       {std::initializer_list<int>{SIGTERM}, {SIGHUP}, {SIGINT}, {SIGPIPE, SIGTERM}}) {
    const SignalRun run = RunWithSignals(signals);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
        << strsignal(*signals.begin());
    EXPECT_TRUE(run.restored) << strsignal(*signals.begin());
  }
}

TEST(TerminalSignals, ATerminalThatCannotMoveTheCursorIsRefused) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string slave_name = ptsname(master);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int slave = open(slave_name.c_str(), O_RDWR);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    setenv("TERM", "dumb", 1);
    std::string error;
    const bool refused = MakeTerminalFrontEnd(&error) == nullptr;
    const std::string text = (refused ? "refused: " : "accepted: ") + error;
    [[maybe_unused]] const ssize_t n = write(report[1], text.data(), text.size());
    _exit(0);
  }
  close(report[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  waitpid(child, nullptr, 0);
  close(report[0]);
  close(master);
  EXPECT_EQ(text.rfind("refused: the terminal type 'dumb' cannot move the cursor", 0), 0u) << text;
}

}  // namespace
}  // namespace lokr
