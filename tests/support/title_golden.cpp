#include "support/title_golden.h"

#include <png.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace lokr::title_test {

namespace {

constexpr std::array<uint8_t, 48> kPalette = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0x00, 0x00, 0xAA,
    0x00, 0xAA, 0xAA, 0x55, 0x00, 0xAA, 0xAA, 0xAA, 0x55, 0x55, 0x55, 0x55, 0x55, 0xFF, 0x55, 0xFF,
    0x55, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF,
};

using Indexed = std::vector<uint8_t>;  // one colour index a pixel

bool WritePng(const std::filesystem::path& path, const Indexed& pixels,
              const std::array<uint8_t, 48>& palette) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kGraphicsWidth;
  image.height = kGraphicsHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), kGraphicsWidth,
                                 palette.data()) != 0;
}

std::optional<Indexed> ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  if (image.width != kGraphicsWidth || image.height != kGraphicsHeight) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  Indexed pixels(kGraphicsWidth * kGraphicsHeight);
  for (size_t i = 0; i < pixels.size(); ++i) {
    int found = -1;
    for (int c = 0; c < 16 && found < 0; ++c)
      if (rgb[3 * i] == kPalette[3 * c] && rgb[3 * i + 1] == kPalette[3 * c + 1] &&
          rgb[3 * i + 2] == kPalette[3 * c + 2])
        found = c;
    if (found < 0) return std::nullopt;
    pixels[i] = static_cast<uint8_t>(found);
  }
  return pixels;
}

}  // namespace

std::string CompareWithGolden(const GraphicsScreen& screen, const std::string& name) {
  const Indexed actual(screen.pixels(), screen.pixels() + kGraphicsWidth * kGraphicsHeight);
  const std::filesystem::path golden =
      std::filesystem::path(LOKR_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
  const char* update = std::getenv("LOKR_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    return WritePng(golden, actual, kPalette) ? "" : "cannot write " + golden.string();
  }
  const std::optional<Indexed> expected = ReadPng(golden);
  if (expected && *expected == actual) return "";

  // The actual picture, and one of the differences: differing pixels white on a dimmed
  // copy of the golden picture.
  const std::filesystem::path out = std::filesystem::current_path();
  const auto actual_path = out / (name + ".actual.png");
  const auto diff_path = out / (name + ".diff.png");
  WritePng(actual_path, actual, kPalette);
  std::string message = "see " + actual_path.string();
  if (expected) {
    Indexed diff(actual.size());
    long differing = 0;
    for (size_t i = 0; i < diff.size(); ++i) {
      const bool same = (*expected)[i] == actual[i];
      differing += !same;
      diff[i] = same ? ((*expected)[i] == 0 ? 0 : 8) : 15;
    }
    WritePng(diff_path, diff, kPalette);
    message = std::to_string(differing) + " pixels differ from " + golden.string() + "; " +
              message + " and " + diff_path.string();
  } else {
    message = "cannot read " + golden.string() + "; " + message;
  }
  return message;
}

}  // namespace lokr::title_test
