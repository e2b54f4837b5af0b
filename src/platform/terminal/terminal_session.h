#pragma once
// The terminal taken over and given back: the locale, ncurses on standard output, raw
// 8-bit input, and what puts the terminal back as it was. The bytes and modes of that
// restore are prepared in advance, so the handler of a fatal signal, which may only make
// system calls, can put the terminal back too.

#include <string>
#include <string_view>

struct screen;  // ncurses' SCREEN; its header stays out of the front-end's

namespace lokr {

// Takes the character type from the environment (numbers keep the C form); where no
// locale is set at all, UTF-8, which nearly every terminal speaks. Whether characters go
// out as UTF-8.
bool UseTerminalLocale();

// Notes the modes of standard input and output as the program found them.
void SaveTerminalModes();

// Writes the noted restore bytes, then sets the modes noted by SaveTerminalModes. Only
// system calls: safe in a signal handler.
void RestoreTerminalNow();

class TerminalSession {
 public:
  // Starts ncurses on standard output; false, with the reason in `error`, when the
  // terminal type is unknown or cannot place the cursor. Nothing is left started then.
  bool Open(std::string* error);
  // Raw bytes, 8 bits clean, no echo, no cursor.
  void EnterRawModes();
  // The bytes RestoreTerminalNow writes: `picture_exit` (which closes and removes a
  // picture), then plain attributes, a visible cursor, the normal screen.
  void NoteRestoreBytes(std::string_view picture_exit);
  // After a resize: ncurses takes the window's new size and sends the whole screen again.
  void FollowWindowSize();
  void Bell();
  // Gives the terminal back: cursor shown, normal screen, modes as ncurses found them.
  void Close();

 private:
  ::screen* screen_ = nullptr;
};

}  // namespace lokr
