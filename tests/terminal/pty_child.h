#pragma once
// What the pseudo-terminal tests share: a forked child taking a terminal over as its
// controlling terminal, and the comparison of terminal modes.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace lokr::testing {

inline bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag;
}

// In a forked child: a session of its own on the terminal `slave_name` (standard input
// and output), standard error to /dev/null, TERM xterm-256color. Ends the child with
// status 20 when the terminal cannot be opened.
inline void AttachChildToTerminal(const char* slave_name) {
  setsid();
  const int slave = open(slave_name, O_RDWR);
  if (slave < 0) _exit(20);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDERR_FILENO);
  setenv("TERM", "xterm-256color", 1);
}

}  // namespace lokr::testing
