/*
 * Checks the graphics screen against a stored picture, pixel by pixel, and reports the outcome as
 * a gtest assertion result. MatchesGolden drives it: it copies the screen into palette indices,
 * then either overwrites the golden or reads it back, compares the sizes and counts the differing
 * pixels. A mismatch leaves PNGs in the current folder to look at. Both PNG functions rely on
 * libpng, which reports an error by jumping back to the setjmp in the function that called it.
 */
#include "plots/golden_image.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace lokr::testing {

namespace {

// The 16 colours of the PC palette, as the display shows them.
constexpr png_color kPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// unique_ptr does not call its deleter on null, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Takes the bare name and adds the extension: "bode_warning_box" becomes
// tests/golden/bode_warning_box.png under LOKR_SOURCE_DIR.
std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(LOKR_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
}

// Nothing but the exact value "1" switches updating on; unset, empty or "true" still compares. The
// null test must come first, as a std::string cannot be built from null.
bool Updating() {
  const char* v = std::getenv("LOKR_UPDATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

}  // namespace

void WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image) {
  File file(std::fopen(path.string().c_str(), "wb"));
  if (!file) {
    ADD_FAILURE() << "cannot write " << path;
    return;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // The direct call returns zero and goes on; a libpng error in the calls below lands here again
  // with a non-zero value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng failed writing " << path;
    return;
  }
  png_init_io(png, file.get());
  // Eight bits an index, though 16 colours need four, make a row exactly width bytes, so the rows
  // of pixels go out without packing.
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, kPalette, 16);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

// Use image only after a true result: a failure among the pixel rows leaves it resized and partly
// filled.
bool ReadIndexedPng(const std::filesystem::path& path, IndexedImage& image) {
  File file(std::fopen(path.string().c_str(), "rb"));
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Other colour types hold no palette indices to compare, so they are refused, not converted.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // A 16-colour picture may be stored at 4 bits a pixel, 320 bytes for a row of 640. Packing
  // spreads it to one index per byte; it must be requested before png_read_update_info, which puts
  // it into effect.
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y)
    png_read_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

IndexedImage Capture(const GraphicsScreen& g) {
  IndexedImage image{kGraphicsWidth, kGraphicsHeight, {}};
  image.pixels.assign(g.pixels(), g.pixels() + kGraphicsWidth * kGraphicsHeight);
  return image;
}

::testing::AssertionResult MatchesGolden(const GraphicsScreen& g, const std::string& name) {
  const IndexedImage actual = Capture(g);
  const auto golden_path = GoldenPath(name);
  // Success is returned even when the write fails; the test still fails then, through the
  // ADD_FAILURE in WriteIndexedPng.
  if (Updating()) {
    WriteIndexedPng(golden_path, actual);
    return ::testing::AssertionSuccess() << "wrote " << golden_path;
  }
  IndexedImage golden;
  const auto actual_path = std::filesystem::current_path() / (name + ".actual.png");
  if (!ReadIndexedPng(golden_path, golden)) {
    WriteIndexedPng(actual_path, actual);
    return ::testing::AssertionFailure()
           << "no golden picture " << golden_path << "; the picture drawn is in " << actual_path
           << " (run with LOKR_UPDATE_GOLDEN=1 to write the goldens)";
  }
  // Must precede the loop, which indexes the golden with the screen's dimensions and would run
  // past the end of a smaller one.
  if (golden.width != actual.width || golden.height != actual.height) {
    WriteIndexedPng(actual_path, actual);
    return ::testing::AssertionFailure()
           << golden_path << " is " << golden.width << "x" << golden.height
           << "; the picture drawn is in " << actual_path;
  }
  IndexedImage diff = actual;
  int differing = 0;
  std::ostringstream first;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      const size_t i = static_cast<size_t>(y) * actual.width + x;
      if (actual.pixels[i] != golden.pixels[i]) {
        // Lists the first eight differences to keep the message short; the count goes on.
        if (differing < 8)
          first << " (" << x << "," << y << "): " << int{actual.pixels[i]} << " not "
                << int{golden.pixels[i]} << ";";
        ++differing;
        diff.pixels[i] = 12;
      } else {
        // An equal pixel of colour 15 turns into 8 and black stays 0, so the index 12 of the
        // differences stands out.
        diff.pixels[i] = actual.pixels[i] != 0 ? 8 : 0;
      }
    }
  if (differing == 0) return ::testing::AssertionSuccess();
  const auto diff_path = std::filesystem::current_path() / (name + ".diff.png");
  WriteIndexedPng(actual_path, actual);
  WriteIndexedPng(diff_path, diff);
  return ::testing::AssertionFailure()
         << differing << " pixels differ from " << golden_path << ":" << first.str()
         << " the picture drawn is in " << actual_path << ", the differences in " << diff_path;
}

}  // namespace lokr::testing
