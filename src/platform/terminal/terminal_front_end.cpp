// Placeholder until the ncurses front-end lands.
#include "platform/terminal/terminal_front_end.h"

namespace lokr {

std::unique_ptr<FrontEnd> MakeTerminalFrontEnd(std::string* error) {
  if (error) *error = "the terminal front-end is not built yet";
  return nullptr;
}

}  // namespace lokr
