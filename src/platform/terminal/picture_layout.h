#pragma once
// Where and how large the 640x350 page is drawn as a picture in a terminal: the largest
// 4:3 size its pixels hold (the page filled a 4:3 monitor), each side snapped to a whole
// multiple of the page when one is close, centred; and the page enlarged to that size by
// repeating pixels, so edges stay sharp.

#include <cstdint>
#include <vector>

#include "platform/graphics_screen.h"

namespace lokr {

struct CellSize {
  int width_px = 0, height_px = 0;
  bool known() const { return width_px > 0 && height_px > 0; }
  bool operator==(const CellSize&) const = default;
};

struct PictureLayout {
  int width_px = 0, height_px = 0;
  int row = 0, column = 0;               // the cell of the top left corner, from 0
  int offset_x_px = 0, offset_y_px = 0;  // where in that cell the picture starts
  bool operator==(const PictureLayout&) const = default;
};

// The largest picture a terminal shows; 0 for no limit.
struct PixelLimit {
  int width_px = 0, height_px = 0;
  bool operator==(const PixelLimit&) const = default;
};

// The picture in a terminal of `rows` x `columns` cells, leaving `spare_rows` at the
// bottom free (a sixel image on the last row would scroll the screen), within `limit`.
PictureLayout LayOutPicture(int rows, int columns, CellSize cell, int spare_rows,
                            PixelLimit limit = {});

// The page's colour numbers enlarged (or reduced) to width x height, row by row.
std::vector<uint8_t> ScalePage(const uint8_t* page, int width_px, int height_px);

}  // namespace lokr
