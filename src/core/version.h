#pragma once
// The program's name and version as every screen, printout and the command line show it.

namespace lokr {

inline constexpr char kVersionText[] = "LOKR Version 2.00";

}  // namespace lokr
