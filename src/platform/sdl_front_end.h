#pragma once
// The desktop window front-end (SDL2). Only its factory is visible outside the SDL files.

#include <memory>
#include <string>

#include "platform/front_end.h"

namespace lokr {

// Opens the window; null with a one-line reason in `error` when it cannot.
std::unique_ptr<FrontEnd> MakeSdlFrontEnd(std::string* error);

}  // namespace lokr
