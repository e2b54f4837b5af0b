#include "support/golden_png.h"

#include <png.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/graphics_png.h"

namespace lokr::testing {

namespace {

constexpr const auto& kPalette = kEgaPalette;

bool WriteRgbPng(const std::vector<uint8_t>& rgb, const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kGraphicsWidth;
  image.height = kGraphicsHeight;
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

bool ReadRgbPng(const std::string& path, std::vector<uint8_t>& rgb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  if (image.width != kGraphicsWidth || image.height != kGraphicsHeight) {
    png_image_free(&image);
    return false;
  }
  rgb.assign(PNG_IMAGE_SIZE(image), 0);
  return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

std::vector<uint8_t> ScreenRgb(const GraphicsScreen& g) {
  std::vector<uint8_t> rgb;
  rgb.reserve(kGraphicsWidth * kGraphicsHeight * 3);
  for (int i = 0; i < kGraphicsWidth * kGraphicsHeight; ++i)
    for (uint8_t v : kPalette[g.pixels()[i] & 15]) rgb.push_back(v);
  return rgb;
}

}  // namespace

bool WriteScreenPng(const GraphicsScreen& g, const std::string& path) {
  return WriteGraphicsPng(g, path);
}

::testing::AssertionResult MatchesGolden(const GraphicsScreen& g, const std::string& name) {
  const std::string golden = std::string(LOKR_SOURCE_DIR) + "/tests/golden/" + name + ".png";
  const char* update = std::getenv("LOKR_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    if (!WriteScreenPng(g, golden))
      return ::testing::AssertionFailure() << "cannot write " << golden;
    return ::testing::AssertionSuccess();
  }
  const std::vector<uint8_t> actual = ScreenRgb(g);
  std::vector<uint8_t> expected;
  const bool readable = ReadRgbPng(golden, expected);
  long differing = 0;
  std::vector<uint8_t> diff(actual.size());
  for (size_t i = 0; i + 2 < actual.size(); i += 3) {
    const bool same = readable && std::memcmp(&actual[i], &expected[i], 3) == 0;
    if (!same) ++differing;
    // Differences in red over a dimmed copy of the actual picture.
    diff[i] = same ? actual[i] / 4 : 255;
    diff[i + 1] = same ? actual[i + 1] / 4 : 0;
    diff[i + 2] = same ? actual[i + 2] / 4 : 0;
  }
  if (readable && differing == 0) return ::testing::AssertionSuccess();
  WriteScreenPng(g, name + ".actual.png");
  WriteRgbPng(diff, name + ".diff.png");
  auto failure = ::testing::AssertionFailure();
  if (!readable) return failure << "golden picture " << golden << " missing or unreadable";
  return failure << differing << " pixels differ from " << golden << "; see " << name
                 << ".actual.png and " << name << ".diff.png";
}

}  // namespace lokr::testing
