#pragma once
// Copies the graphics screen to a printer as a bit image (printout/dump_stream.h makes
// the bytes), or shows the stream on the display.

#include <cstdint>
#include <span>

#include "screens/app.h"

namespace lokr {

// Dumps what is on the display by app.display_config; does nothing in a text mode.
// Ports 0 and 1 print to the first and second printer; ports 2 and 3 (printer types 1 to
// 5) show the stream on the display instead. Every failure is thrown with the results
// page as the place to continue: 68 no destination, 5 dot counts or stream size out of
// range, 11 a scale of 0, and the printer's own faults. Nothing is sent when it fails
// before the first byte.
void DumpScreen(App& app);

// Writes bytes as text at the console's cursor: CR, LF, backspace and bell act as on a
// console, every other byte shows as its code page 437 character, and the text scrolls
// within the screen.
void WriteDumpPreview(Console& con, std::span<const uint8_t> bytes);

}  // namespace lokr
