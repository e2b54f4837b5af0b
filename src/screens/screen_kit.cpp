/*
 * Drawing helpers shared by the text screens: a framed box, numbers and lists of coloured text.
 * They write straight to the console, so whatever is drawn later covers what was there. Screens
 * therefore draw the box first and put titles and key hints over its frame.
 */
#include "screens/screen_kit.h"

#include <cmath>
#include <string>

#include "text/number_format.h"

namespace lokr {

namespace {
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

// Centre (12, 40) with height 12 and width 66 puts the frame on rows 5 and 19 and columns 5 and
// 75, and the fill on columns 7 to 73.
void DrawBox(Console& con, double centre_row, double centre_column, double height, double width,
             double frame_bg, double frame_fg, double fill) {
  const int cr = Round(centre_row), cc = Round(centre_column);
  int h = Round(height), w = Round(width);
  const int bg = Round(frame_bg), fg = Round(frame_fg), in = Round(fill);
  // Odd sizes shrink by one: the halves below are integer divisions, and an odd width would make
  // the strings one cell too long for the frame.
  if (h % 2) --h;
  if (w % 2) --w;
  const int top = cr - (h / 2 + 1), bottom = cr + h / 2 + 1;
  const int left = cc - (w / 2 + 2), right = cc + w / 2 + 2;
  const int inner_left = cc - (w / 2 + 1), inner_right = cc + w / 2 + 1;
  const std::string across(w + 3, static_cast<char>(205));

  con.SetColour(fg, bg);
  con.MoveCursor(top, left);
  con.Write(std::string(1, static_cast<char>(201)) + across + static_cast<char>(187));
  con.MoveCursor(bottom, left);
  con.Write(std::string(1, static_cast<char>(200)) + across + static_cast<char>(188));
  const std::string inside(w + 1, ' ');
  for (int row = cr - h / 2; row <= cr + h / 2; ++row) {
    con.SetColour(fg, bg);
    con.MoveCursor(row, left);
    con.Write(std::string(1, static_cast<char>(186)));
    con.MoveCursor(row, right);
    con.Write(std::string(1, static_cast<char>(186)));
    // Blanks on the frame's background leave a one-cell margin between each side and the fill.
    con.SetColour(in, bg);
    con.MoveCursor(row, inner_left);
    con.Write(" ");
    con.MoveCursor(row, inner_right);
    con.Write(" ");
    con.SetColour(in, in);
    con.MoveCursor(row, cc - w / 2);
    con.Write(inside);
  }
}

// The sign has its own cell, blank unless the value is below zero, so 2.5 and -2.5 start their
// digits in the same column.
void WriteNumber(Console& con, float value) {
  std::string s = value < 0 ? "-" : " ";
  s += NumberText(std::fabs(value));
  s += ' ';
  con.Write(s);
}

void WriteUsing(Console& con, std::string_view picture, float value) {
  con.Write(UsingFormat(picture, value));
}

void WriteItems(Console& con, std::initializer_list<TextItem> items) {
  for (const auto& it : items) con.WriteLineAt(it.row, it.column, it.fg, it.bg, it.text);
}

}  // namespace lokr
