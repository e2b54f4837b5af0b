// Placeholder glyphs (a filled box for every printable character) until the generated
// table lands.
#include "platform/font_8x14.h"

namespace lokr {

namespace {
constexpr std::array<Glyph8x14, 256> MakePlaceholder() {
  std::array<Glyph8x14, 256> f{};
  for (int c = 33; c < 256; ++c)
    for (int r = 2; r < 12; ++r) f[c][r] = 0x7E;
  return f;
}
}  // namespace

const std::array<Glyph8x14, 256> kFont8x14 = MakePlaceholder();

}  // namespace lokr
