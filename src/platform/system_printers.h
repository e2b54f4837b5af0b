#pragma once
// The printers of a real machine. LOKR_LPT1 / LOKR_LPT2 name the destination of the first
// and second printer:
//   - a file path: the bytes are appended (a relative path is taken from the folder);
//   - a printer device such as /dev/usb/lp0 (a character device);
//   - "|command words": the command is started without a shell, its words split on
//     blanks, and fed the bytes on its standard input (its output is discarded). A bare
//     command name is looked up only in the absolute folders of PATH, never in the
//     current folder.
// Without them the bytes are appended to LPT1.PRN / LPT2.PRN in the folder, which must
// be a regular file (a symbolic link is refused).
//
// Failures: a destination that cannot be opened or a command that cannot start 68; a
// write error or a command that ends with a non-zero status 25; a destination blocked
// for longer than the block limit (10 seconds) 24; a full disk 61; a printer device out
// of paper 27.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/printer_port.h"

namespace lokr {

struct PrinterSettings {
  // The destination the user set for printer 1 or 2; empty for the default file.
  std::function<std::string(int lpt)> destination;
  std::chrono::milliseconds block_limit{10000};
};

// Destinations from the environment.
std::unique_ptr<Printers> MakeSystemPrinters(const std::filesystem::path& folder);
std::unique_ptr<Printers> MakeSystemPrinters(const std::filesystem::path& folder,
                                             PrinterSettings settings);

}  // namespace lokr
