#pragma once
// The screens' text input and output: writes go to the text screen, or to the 8x14 text
// cells of the graphics screen while graphics are shown (so a pop-up can be laid over a
// plot); keys are polled from the buffer, which the front-end fills while the program
// waits; line input, the bell and timed pauses.

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace lokr {

class Console {
 public:
  explicit Console(Platform& platform) : p_(platform) {}

  Platform& platform() { return p_; }
  Display& display() { return p_.display; }
  TextScreen& text() { return p_.display.text; }
  GraphicsScreen& graphics() { return p_.display.graphics; }

  void SetTextMode();      // shows the text screen, cleared
  void SetGraphicsMode();  // shows the graphics screen, cleared
  bool graphics_mode() const { return p_.display.graphics_mode(); }

  void SetColour(int fg, int bg);
  void MoveCursor(int row, int column);
  // Where the next write starts, on the screen being shown (column 81: wrap pending).
  int cursor_row() const { return graphics_mode() ? gfx_row_ : p_.display.text.cursor_row(); }
  int cursor_column() const {
    return graphics_mode() ? gfx_column_ : p_.display.text.cursor_column();
  }
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  void Clear();
  // Colour, position and text in one call.
  void WriteAt(int row, int column, int fg, int bg, std::string_view text);
  void WriteLineAt(int row, int column, int fg, int bg, std::string_view text);

  void SaveScreen();
  void RestoreScreen();

  // The next key text, or the empty text when none is pending. While the buffer is
  // empty the display is shown and the front-end waits a few milliseconds for input.
  std::string PollKey();
  // Polls until a key arrives.
  std::string WaitKey();
  // Line input at the cursor in the current colour: printable keys are echoed,
  // Backspace removes the last one, Enter ends. Returns the text trimmed of blanks.
  std::string ReadLine();
  void Beep();
  // Returns after at least `seconds`; keys typed meanwhile stay buffered.
  void Pause(double seconds);

 private:
  Platform& p_;
  int gfx_row_ = 1, gfx_column_ = 1;
};

}  // namespace lokr
