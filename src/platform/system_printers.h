#pragma once
// The printers of a real machine: LOKR_LPT1 / LOKR_LPT2 name a file, a printer device or
// "|command"; without them the bytes are appended to LPT1.PRN / LPT2.PRN in the folder.

#include <filesystem>
#include <memory>

#include "platform/printer_port.h"

namespace lokr {

std::unique_ptr<Printers> MakeSystemPrinters(const std::filesystem::path& folder);

}  // namespace lokr
