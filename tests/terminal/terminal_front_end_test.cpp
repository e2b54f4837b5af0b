// The terminal front-end on a pseudo-terminal: a child process takes the terminal over,
// shows a screen, reads keys typed into it and ends on SIGTERM, leaving the terminal's
// modes as it found them.

#include "platform/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/key_code.h"
#include "terminal/pty_child.h"

namespace lokr {
namespace {

// What the child reports through its pipe, one line each.
void Report(int fd, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t n = write(fd, text.data(), text.size());
}

using testing::SameModes;

[[noreturn]] void RunChild(const char* slave_name, int report_fd) {
  testing::AttachChildToTerminal(slave_name);
  termios before;
  tcgetattr(STDIN_FILENO, &before);
  {
    std::string error;
    std::unique_ptr<FrontEnd> front_end = MakeTerminalFrontEnd(&error);
    if (!front_end) {
      Report(report_fd, "failed " + error);
      _exit(21);
    }
    termios raw;
    tcgetattr(STDIN_FILENO, &raw);
    Report(report_fd, (raw.c_lflag & (ICANON | ECHO | ISIG)) == 0 ? "raw" : "not raw");
    Display display;
    display.text.SetColour(14, 1);
    display.text.MoveCursor(3, 5);
    display.text.Write("HELLO \xc9\xcd\xbb");
    front_end->Present(display);
    Report(report_fd, "ready");

    KeyBuffer keys;
    std::string codes;
    for (int keys_seen = 0; keys_seen < 4;) {
      if (front_end->Pump(keys, std::chrono::milliseconds{50}) == InputStatus::kEnded) break;
      while (!keys.Empty()) {
        codes += std::to_string(KeyCode(keys.Pop())) + " ";
        ++keys_seen;
      }
    }
    Report(report_fd, "keys " + codes);
    // Ended from outside: Pump says so, however long it is asked to wait.
    while (front_end->Pump(keys, std::chrono::milliseconds{1000}) != InputStatus::kEnded) {
    }
    Report(report_fd, "ended");
  }
  termios after;
  tcgetattr(STDIN_FILENO, &after);
  Report(report_fd, SameModes(before, after) ? "restored" : "not restored");
  _exit(0);
}

TEST(TerminalFrontEnd, RunsOnAPseudoTerminal) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string slave_name = ptsname(master);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master, TIOCSWINSZ, &size);
  int report[2];
  ASSERT_EQ(pipe(report), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(master);
    close(report[0]);
    RunChild(slave_name.c_str(), report[1]);
  }
  close(report[1]);

  // Read the screen output (so the child never blocks writing it) and the reports, acting
  // on each report; a child that stops answering ends the test after a generous while.
  std::string screen, reports;
  bool typed = false, terminated = false, report_open = true;
  for (int idle_polls = 0; report_open && idle_polls < 100;) {
    pollfd fds[2] = {{master, POLLIN, 0}, {report[0], POLLIN, 0}};
    if (poll(fds, 2, 100) <= 0) {
      ++idle_polls;
      continue;
    }
    char buffer[4096];
    if (fds[0].revents & POLLIN) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) screen.append(buffer, static_cast<size_t>(n));
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = read(report[0], buffer, sizeof buffer);
      if (n <= 0) report_open = false;
      if (n > 0) reports.append(buffer, static_cast<size_t>(n));
    }
    if (!typed && reports.find("ready\n") != std::string::npos) {
      // F1 (xterm), e acute in UTF-8, Ctrl-C typed, and a lone Esc.
      const std::string keys = "\x1bOP\xc3\xa9\x03\x1b";
      ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
      typed = true;
    }
    if (!terminated && reports.find("keys ") != std::string::npos) {
      kill(child, SIGTERM);
      terminated = true;
    }
  }
  int status = 0;
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(master);
  close(report[0]);

  EXPECT_EQ(reports, "raw\nready\nkeys 15104 130 3 27 \nended\nrestored\n");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The text and the double-line frame, in UTF-8.
  EXPECT_NE(screen.find("HELLO \u2554\u2550\u2557"), std::string::npos);
}

}  // namespace
}  // namespace lokr
