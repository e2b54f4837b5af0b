#pragma once
// Which pictures the terminal shows, settled once at start-up from LOKR_GRAPHICS, the
// environment and the terminal's answers to a few questions.

#include <memory>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_picture.h"

namespace lokr {

// The picture for the graphics page, or null where it is drawn in braille cells. Needs
// ncurses started. Answers never reach the keys; keys typed meanwhile go to `keys`.
std::unique_ptr<TerminalPicture> DetectTerminalPicture(KeyDecoder& keys);

}  // namespace lokr
