// The entry point of the window front-end when it is built as a module of its own, which
// the program loads only when it opens a window (see platform/window_loader.h).

#include <string>

#include "platform/sdl_front_end.h"

extern "C" __attribute__((visibility("default"))) lokr::FrontEnd* lokr_make_window_front_end(
    std::string* error) {
  return lokr::MakeSdlFrontEnd(error).release();
}
