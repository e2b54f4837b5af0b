/*
 * Fits a graphics page into a terminal's character cells and scales it to the resulting size.
 * LayOutPicture picks the largest size near 4:3 that the cells and the pixel limit allow, then
 * centres it as a cell position plus an offset inside that cell. ScalePage resamples the page to a
 * given size by nearest pixel, so no new colours appear.
 */
#include "platform/terminal/picture_layout.h"

#include <algorithm>
#include <cmath>

namespace lokr {

namespace {

// A side within this fraction of a whole multiple of the page is made that multiple:
// every page pixel then becomes the same number of terminal pixels.
constexpr int kSnapFraction = 20;

// With a page side of 300 and enough room, 610 becomes 600 (10 * 20 <= 610), while 640 stays since
// 40 * 20 exceeds it.
int Snap(int size_px, int page_px, int room_px) {
  const int multiple = (size_px + page_px / 2) / page_px;
  const int whole = multiple * page_px;
  if (multiple >= 1 && whole <= room_px && std::abs(whole - size_px) * kSnapFraction <= size_px)
    return whole;
  return size_px;
}

// For each output pixel, the page pixel under its centre.
std::vector<int> SourceIndex(int out_px, int page_px) {
  // 2 page pixels over 4 output pixels give 0, 0, 1, 1. The index stays below page_px because 2 *
  // i + 1 is less than 2 * out_px.
  std::vector<int> index(static_cast<size_t>(out_px));
  for (int i = 0; i < out_px; ++i)
    index[static_cast<size_t>(i)] =
        static_cast<int>((static_cast<int64_t>(2 * i + 1) * page_px) / (2 * int64_t{out_px}));
  return index;
}

}  // namespace

PictureLayout LayOutPicture(int rows, int columns, CellSize cell, int spare_rows,
                            PixelLimit limit) {
  PictureLayout p;
  // Returning here also keeps an unknown cell size out of the divisions below.
  if (!cell.known() || rows <= spare_rows || columns <= 0) return p;
  const int whole_w = columns * cell.width_px;
  const int whole_h = (rows - spare_rows) * cell.height_px;
  const int room_w = limit.width_px > 0 ? std::min(whole_w, limit.width_px) : whole_w;
  const int room_h = limit.height_px > 0 ? std::min(whole_h, limit.height_px) : whole_h;
  if (room_w * 3 >= room_h * 4) {  // wider than 4:3
    p.height_px = room_h;
    // Rounded to the nearest pixel: a room of 800x500 gives 667x500.
    p.width_px = std::min(room_w, (room_h * 4 + 1) / 3);
  } else {
    p.width_px = room_w;
    p.height_px = std::min(room_h, (room_w * 3 + 2) / 4);
  }
  // Each side snaps on its own, so the shape may drift slightly from 4:3.
  p.width_px = std::max(1, Snap(p.width_px, kGraphicsWidth, room_w));
  p.height_px = std::max(1, Snap(p.height_px, kGraphicsHeight, room_h));
  // Centred in the whole area, not the limited room. A left margin of 37 with cells 10 wide gives
  // column 3, offset 7.
  const int left = (whole_w - p.width_px) / 2, top = (whole_h - p.height_px) / 2;
  p.column = left / cell.width_px;
  p.offset_x_px = left % cell.width_px;
  p.row = top / cell.height_px;
  p.offset_y_px = top % cell.height_px;
  return p;
}

std::vector<uint8_t> ScalePage(const uint8_t* page, int width_px, int height_px) {
  const std::vector<int> xs = SourceIndex(width_px, kGraphicsWidth);
  const std::vector<int> ys = SourceIndex(height_px, kGraphicsHeight);
  std::vector<uint8_t> out(static_cast<size_t>(width_px) * static_cast<size_t>(height_px));
  uint8_t* to = out.data();
  for (int y = 0; y < height_px; ++y) {
    // Rows that repeat the row above are copied whole.
    if (y > 0 && ys[static_cast<size_t>(y)] == ys[static_cast<size_t>(y - 1)]) {
      std::copy_n(to - width_px, width_px, to);
    } else {
      const uint8_t* from = page + static_cast<size_t>(ys[static_cast<size_t>(y)]) * kGraphicsWidth;
      for (int x = 0; x < width_px; ++x) to[x] = from[xs[static_cast<size_t>(x)]] & 15;
    }
    to += width_px;
  }
  return out;
}

}  // namespace lokr
