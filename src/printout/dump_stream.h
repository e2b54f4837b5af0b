#pragma once
// The bytes of a graphics-screen dump in one of six printer protocols: 8-pin column
// graphics (types 0 and 5), 24-pin column graphics (type 1), a 24-dot protocol in 6-dot
// steps (type 2) and page-printer raster rows (types 3 and 4). Pure bytes from the
// settings and the screen's pixels: where they go is the caller's.

#include <cstdint>
#include <vector>

#include "files/config_files.h"
#include "platform/graphics_screen.h"

namespace lokr {

// The exact length of the stream BuildDumpStream makes, found without reading the
// screen. Raises 5 for dot counts out of range and 11 for a scale of 0.
uint64_t DumpStreamSize(const DisplayConfig& cfg);

// The whole byte stream of a dump of `screen`, built in memory; raises the failures of
// DumpStreamSize, and 5 for a stream above 64 MiB.
std::vector<uint8_t> BuildDumpStream(const DisplayConfig& cfg, const GraphicsScreen& screen);

}  // namespace lokr
