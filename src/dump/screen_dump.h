#pragma once
// Copies the graphics screen to a printer as a bit image in one of six printer protocols:
// 8-pin column graphics (types 0 and 5), 24-pin column graphics (type 1), a 24-dot
// protocol in 6-dot steps (type 2) and page-printer raster rows (types 3 and 4).

#include <cstdint>
#include <span>
#include <vector>

#include "screens/app.h"

namespace lokr {

// Dumps what is on the display by app.display_config; does nothing in a text mode.
// Ports 0 and 1 print to the first and second printer; ports 2 and 3 (printer types 1 to
// 5) show the stream on the display instead. Every failure is thrown with the results
// page as the place to continue: 68 no destination, 5 dot counts or stream size out of
// range, 11 a scale of 0, and the printer's own faults. Nothing is sent when it fails
// before the first byte.
void DumpScreen(App& app);

// The exact length of the stream BuildDumpStream makes, found without reading the
// screen; raises the same failures except the one for a stream above 64 MiB.
uint64_t DumpStreamSize(const DisplayConfig& cfg);

// The whole byte stream of a dump of `screen`, built in memory.
std::vector<uint8_t> BuildDumpStream(const DisplayConfig& cfg, const GraphicsScreen& screen);

// Writes bytes as text at the console's cursor: CR, LF, backspace and bell act as on a
// console, every other byte shows as its code page 437 character, and the text scrolls
// within the screen.
void WriteDumpPreview(Console& con, std::span<const uint8_t> bytes);

}  // namespace lokr
