#pragma once
// The window front-end lives in a module of its own (lokr-sdl.so, linked with SDL2), so
// the terminal program, its messages and the command line never load the window
// library. The module is looked for beside the program, then in the installed module
// folder (PREFIX/lib/lokr/).

#include <memory>
#include <string>

#include "platform/front_end.h"

namespace lokr {

// Loads the module and opens the window; null with a one-line reason in `error` when
// the module cannot be loaded or the window cannot open.
std::unique_ptr<FrontEnd> LoadWindowFrontEnd(std::string* error);

}  // namespace lokr
