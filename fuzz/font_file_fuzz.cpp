// The title font file's parser and the text drawing on arbitrary bytes. The bytes are
// also tried with their length and checksum fitted, so the fuzzer reaches the checks
// behind them. Whatever is accepted must draw inside the screen and its own bitmaps.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/font_toolbox.h"

namespace {

void Exercise(std::string_view bytes) {
  const auto fonts = lokr::ParseFontFile(bytes);
  for (const lokr::BitmapFont& f : fonts)
    for (const lokr::FontGlyph& g : f.glyphs)
      if (g.offset + static_cast<size_t>(f.height) * ((g.width + 7) / 8) > f.bitmap.size())
        __builtin_trap();
  lokr::FontToolbox t;
  t.FontLimits(12, 12);
  if (t.AddFontData(bytes) != static_cast<int>(std::min<size_t>(fonts.size(), 12)))
    __builtin_trap();
  t.LoadFontSet("n1 / n2 / n3 /n4 / n5 / n6");
  lokr::GraphicsScreen g;
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  for (int n = 1; n <= 6; ++n) {
    t.UseFont(n);
    t.DrawFontText(g, 10 - 100 * n, 40 * n, all);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Exercise(bytes);
  if (bytes.size() >= 16) {
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    const uint32_t crc = lokr::FontFileCrc32(std::string_view(bytes).substr(16));
    for (int i = 0; i < 4; ++i) {
      bytes[8 + i] = static_cast<char>(length >> (8 * i));
      bytes[12 + i] = static_cast<char>(crc >> (8 * i));
    }
    Exercise(bytes);
  }
  return 0;
}
