// The terminal taken over and given back; see terminal_session.h.

#include "platform/terminal/terminal_session.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

// Last, and without its function-like macros (erase(), clear() ...), which would clash
// with the standard library's names.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace lokr {

namespace {

// Prepared in advance for the fatal-signal handler, which may only make system calls.
struct termios g_saved_modes[2];
bool g_have_modes[2] = {false, false};
char g_restore_bytes[256];
size_t g_restore_length = 0;

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Whether the terminal type (once newterm has read it) can place the cursor: without it
// no screen can be drawn.
bool CanAddressCursor() {
  char* motion = tigetstr(const_cast<char*>("cup"));
  return motion != nullptr && motion != reinterpret_cast<char*>(-1);
}

// Appends a terminfo string without its padding marks ("$<5>"), for a raw write.
void AppendCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    if (g_restore_length < sizeof g_restore_bytes) g_restore_bytes[g_restore_length++] = *p;
  }
}

void AppendRestoreBytes(std::string_view bytes) {
  for (char c : bytes)
    if (g_restore_length < sizeof g_restore_bytes) g_restore_bytes[g_restore_length++] = c;
}

std::string TermName() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

}  // namespace

bool UseTerminalLocale() {
  std::setlocale(LC_CTYPE, "");
  if (!LocaleIsUtf8()) {
    const char* name = std::setlocale(LC_CTYPE, nullptr);
    const bool unset =
        name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
    if (unset && std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C.utf8");
  }
  return LocaleIsUtf8();
}

void SaveTerminalModes() {
  for (int fd = 0; fd < 2; ++fd) g_have_modes[fd] = tcgetattr(fd, &g_saved_modes[fd]) == 0;
}

void RestoreTerminalNow() {
  if (g_restore_length > 0) {
    [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, g_restore_bytes, g_restore_length);
  }
  for (int fd = 0; fd < 2; ++fd)
    if (g_have_modes[fd]) tcsetattr(fd, TCSANOW, &g_saved_modes[fd]);
}

bool TerminalSession::Open(std::string* error) {
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    if (error)
      *error =
          "cannot use the terminal type '" + TermName() + "' (set TERM to the terminal's type)";
    return false;
  }
  set_term(screen_);
  if (!CanAddressCursor()) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    if (error)
      *error = "the terminal type '" + TermName() +
               "' cannot move the cursor, so LOKR's screens cannot be drawn (set TERM to "
               "the terminal's type)";
    return false;
  }
  return true;
}

void TerminalSession::EnterRawModes() {
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Raw bytes, 8 bits clean: no flow control, no line-end or signal translation.
  if (isatty(STDIN_FILENO)) {
    struct termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
      modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
      modes.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
      modes.c_cc[VMIN] = 1;
      modes.c_cc[VTIME] = 0;
      tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }
  }
  def_prog_mode();
  curs_set(0);
}

void TerminalSession::NoteRestoreBytes(std::string_view picture_exit) {
  g_restore_length = 0;
  AppendRestoreBytes(picture_exit);
  AppendCapability("sgr0");
  AppendCapability("cnorm");
  AppendCapability("rmcup");
}

void TerminalSession::FollowWindowSize() {
  struct winsize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  clearok(curscr, TRUE);
}

void TerminalSession::Bell() { ::beep(); }

void TerminalSession::Close() {
  curs_set(1);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  // ncurses has put the terminal back: a fatal signal from now on has nothing to write.
  g_restore_length = 0;
}

}  // namespace lokr
