#pragma once
// Bytes written to the terminal past ncurses: pictures and the start-up questions, which
// ncurses would take for text of its screen.

#include <string_view>

namespace lokr {

// Writes all of `bytes` to standard output, across interrupted and short writes; false
// when the terminal cannot take them.
bool WriteToTerminal(std::string_view bytes);

}  // namespace lokr
