#pragma once
// The display: the text screen, the graphics screen and which of them is shown.

#include "platform/graphics_screen.h"
#include "platform/text_screen.h"

namespace lokr {

enum class DisplayMode { kText, kGraphics };

struct Display {
  TextScreen text;
  GraphicsScreen graphics;
  DisplayMode mode = DisplayMode::kText;

  // Switching to a screen clears it.
  void SetTextMode() {
    mode = DisplayMode::kText;
    text.Clear();
  }
  void SetGraphicsMode() {
    mode = DisplayMode::kGraphics;
    graphics.Clear();
    text.SetCursorVisible(false);
  }
  bool graphics_mode() const { return mode == DisplayMode::kGraphics; }
  // The display mode number: 3 for the colour text mode, 9 for 640x350 graphics.
  int mode_number() const { return graphics_mode() ? 9 : 3; }
};

}  // namespace lokr
