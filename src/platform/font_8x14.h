#pragma once
// The 8x14 code page 437 font of the graphics text cells and the window front-end:
// 256 glyphs of 14 rows, the leftmost pixel in the most significant bit.

#include <array>
#include <cstdint>

namespace lokr {

using Glyph8x14 = std::array<uint8_t, 14>;
extern const std::array<Glyph8x14, 256> kFont8x14;

}  // namespace lokr
