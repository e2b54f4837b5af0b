#pragma once
// The terminal front-end (ncursesw): the text screen as characters in the PC colours,
// the graphics screen as text cells and braille dots, keys decoded from the terminal.

#include <memory>
#include <string>

#include "platform/front_end.h"

namespace lokr {

// Takes over the terminal; null with a one-line reason in `error` when it cannot. The
// terminal is restored when the front-end is destroyed, and on every way out.
std::unique_ptr<FrontEnd> MakeTerminalFrontEnd(std::string* error);

}  // namespace lokr
