/*
 * Encodes the visible graphics page with libpng's simplified write interface, either into a string
 * or into a file. Both entry points build the same inputs afresh, namely an image header, a colour
 * map and a masked copy of the pixels, so they share no state and leave the screen as it was.
 */
#include "platform/graphics_png.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace lokr {

namespace {

// libpng wants the structure zeroed, with its opaque pointer null, before a write begins.
png_image PageImage() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kGraphicsWidth;
  image.height = kGraphicsHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  return image;
}

std::vector<uint8_t> ColourMap() {
  std::vector<uint8_t> map;
  for (const auto& c : kEgaPalette) map.insert(map.end(), c.begin(), c.end());
  return map;
}

// Indexes beyond the palette never reach libpng.
std::vector<uint8_t> Indexes(const GraphicsScreen& g) {
  std::vector<uint8_t> index(g.pixels(), g.pixels() + kGraphicsWidth * kGraphicsHeight);
  for (uint8_t& v : index) v &= 15;
  return index;
}

}  // namespace

std::string GraphicsPng(const GraphicsScreen& g) {
  png_image image = PageImage();
  const std::vector<uint8_t> map = ColourMap();
  const std::vector<uint8_t> index = Indexes(g);
  // The call without a buffer just reports the size needed; the second call fills a string of that
  // size. A row stride of 0 means rows packed without padding.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, index.data(), 0, map.data())) return {};
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, index.data(), 0, map.data()))
    return {};
  bytes.resize(size);
  return bytes;
}

bool WriteGraphicsPng(const GraphicsScreen& g, const std::string& path) {
  png_image image = PageImage();
  const std::vector<uint8_t> map = ColourMap();
  const std::vector<uint8_t> index = Indexes(g);
  return png_image_write_to_file(&image, path.c_str(), 0, index.data(), 0, map.data()) != 0;
}

}  // namespace lokr
