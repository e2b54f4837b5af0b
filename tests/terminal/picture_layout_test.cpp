// Where the page goes in a terminal's pixels: the largest 4:3 picture, sides snapped to
// whole multiples of the page when close, centred; enlarged by repeating pixels.

#include "platform/terminal/picture_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace lokr {
namespace {

TEST(PictureLayout, LargestFourToThreeCentred) {
  const struct {
    const char* why;
    int rows, columns;
    CellSize cell;
    int spare_rows;
    PixelLimit limit;
    PictureLayout want;
  } cases[] = {
      // 1280x960: twice the page's width exactly; 960 rows are no whole multiple of 350.
      {"4:3 exactly", 48, 128, {10, 20}, 0, {}, {1280, 960, 0, 0, 0, 0}},
      // 1920x1400 holds three times the width and four times the height, within 3%.
      {"whole in both", 50, 160, {12, 28}, 0, {}, {1920, 1400, 0, 0, 0, 0}},
      // 1000x500: 667 wide is within 5% of 640 and taken as 640; centred left to right.
      {"wide terminal", 25, 100, {10, 20}, 0, {}, {640, 500, 0, 18, 0, 0}},
      // 1200x1250: 1200 wide, 900 high, centred top to bottom (175 pixels down).
      {"tall terminal", 50, 120, {10, 25}, 0, {}, {1200, 900, 7, 0, 0, 0}},
      // The same, with the last row kept free (sixel).
      {"spare row", 51, 120, {10, 25}, 1, {}, {1200, 900, 7, 0, 0, 0}},
      // 1520x1000: 1333 wide snaps to 1280 (4% less), centred 120 pixels in: 6 cells of
      // 19 and 6 pixels.
      {"part cell", 25, 80, {19, 40}, 0, {}, {1280, 1000, 0, 6, 6, 0}},
      {"no pixel size", 25, 80, {0, 0}, 0, {}, {}},
      {"no rows", 1, 80, {10, 20}, 1, {}, {}},
      // 1920x1400 for a terminal that shows at most 1000x1000 (xterm's sixel): 1000x750
      // centred in the whole: 460 pixels in (38 cells of 12, 4), 325 down (11 of 28, 17).
      {"limited", 50, 160, {12, 28}, 0, {1000, 1000}, {1000, 750, 11, 38, 4, 17}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const PictureLayout got = LayOutPicture(c.rows, c.columns, c.cell, c.spare_rows, c.limit);
    EXPECT_EQ(got.width_px, c.want.width_px);
    EXPECT_EQ(got.height_px, c.want.height_px);
    EXPECT_EQ(got.row, c.want.row);
    EXPECT_EQ(got.column, c.want.column);
    EXPECT_EQ(got.offset_x_px, c.want.offset_x_px);
    EXPECT_EQ(got.offset_y_px, c.want.offset_y_px);
  }
}

// A page whose every pixel differs from its neighbours in colour.
std::vector<uint8_t> Checkered() {
  std::vector<uint8_t> page(static_cast<size_t>(kGraphicsWidth) * kGraphicsHeight);
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      page[static_cast<size_t>(y * kGraphicsWidth + x)] =
          static_cast<uint8_t>((x + 2 * y) % 5 + (y % 2) * 8);
  return page;
}

TEST(PictureLayout, WholeScalesRepeatEveryPixelEqually) {
  const std::vector<uint8_t> page = Checkered();
  const std::vector<uint8_t> big = ScalePage(page.data(), 1920, 1400);  // 3 x 4
  for (int y = 0; y < 1400; ++y)
    for (int x = 0; x < 1920; ++x)
      ASSERT_EQ(big[static_cast<size_t>(y * 1920 + x)],
                page[static_cast<size_t>((y / 4) * kGraphicsWidth + x / 3)])
          << x << "," << y;
  EXPECT_EQ(ScalePage(page.data(), kGraphicsWidth, kGraphicsHeight), page);
}

TEST(PictureLayout, OtherScalesKeepEveryPixelAndStaySharp) {
  const std::vector<uint8_t> page = Checkered();
  const int w = 1333, h = 1000;
  const std::vector<uint8_t> big = ScalePage(page.data(), w, h);
  // The centre of each page pixel's block shows that pixel; every pixel has its block.
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const int bx = (2 * x + 1) * w / (2 * kGraphicsWidth),
                by = (2 * y + 1) * h / (2 * kGraphicsHeight);
      ASSERT_EQ(big[static_cast<size_t>(by * w + bx)],
                page[static_cast<size_t>(y * kGraphicsWidth + x)])
          << x << "," << y;
    }
  // No blend: every output pixel is one of the page's colours at a neighbouring place.
  for (uint8_t v : big) ASSERT_TRUE(v % 8 < 5);
}

}  // namespace
}  // namespace lokr
