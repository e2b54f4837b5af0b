#pragma once
// Golden pictures of the graphics screen: 640x350 palette PNGs under tests/golden/.
// A picture that differs is written next to the test's working folder as NAME.actual.png
// with NAME.diff.png (differing pixels light red, equal lit pixels dark grey). With the
// environment variable LOKR_UPDATE_GOLDEN=1 the goldens are written instead.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"

namespace lokr::testing {

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // colour indices, row by row
};

// Writes an 8-bit palette PNG in the 16 colours of the PC palette.
void WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image);
// Reads a palette PNG as colour indices; false when the file is missing or unreadable.
bool ReadIndexedPng(const std::filesystem::path& path, IndexedImage& image);

IndexedImage Capture(const GraphicsScreen& g);

// Compares the screen with tests/golden/NAME.png (or writes it when updating).
::testing::AssertionResult MatchesGolden(const GraphicsScreen& g, const std::string& name);

}  // namespace lokr::testing
