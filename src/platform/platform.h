#pragma once
// Everything the screens need from the machine, handed to the program by a front-end.

#include <filesystem>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/front_end.h"
#include "platform/key_buffer.h"
#include "platform/printer_port.h"

namespace lokr {

struct Platform {
  Display display;
  KeyBuffer keys;
  FrontEnd* front_end = nullptr;
  Clock* clock = nullptr;
  Printers* printers = nullptr;
  std::filesystem::path folder;  // the current folder: configuration, font, design files
  // The installed configuration and font files, read when `folder` lacks one; empty for a
  // program run from its build tree.
  std::filesystem::path data_folder;
};

}  // namespace lokr
