#pragma once
// Drawing helpers every text screen shares.

#include <string_view>

#include "platform/console.h"

namespace lokr {

// A double-line frame centred on (centre_row, centre_column) with its inside painted:
// frame in (frame_fg, frame_bg), a one-column blank margin in frame_bg inside each side,
// the rest blank in (fill, fill). Arguments are rounded to the nearest integer; odd
// heights and widths are reduced by one.
void DrawBox(Console& con, double centre_row, double centre_column, double height, double width,
             double frame_bg, double frame_fg, double fill);

// "-" or a blank, the plain number text, and a trailing blank.
void WriteNumber(Console& con, float value);
// The value formatted by a picture.
void WriteUsing(Console& con, std::string_view picture, float value);

// A table row of text: position, colour and text.
struct TextItem {
  int row, column, fg, bg;
  std::string_view text;
};
// Writes each item with WriteLine at its position in its colour.
void WriteItems(Console& con, std::initializer_list<TextItem> items);

}  // namespace lokr
