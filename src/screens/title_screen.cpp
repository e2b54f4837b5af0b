#include "screens/title_screen.h"

#include <string_view>

namespace lokr {

namespace {

struct Panel {
  int x1, y1, x2, y2, fill, border;
};
constexpr Panel kPanels[] = {
    {5, 5, 638, 320, 1, 15},       // background panel
    {97, 32, 539, 167, 0, 0},      // shadow of the upper panel
    {90, 25, 530, 160, 6, 15},     // upper panel
    {167, 197, 477, 307, 0, 0},    // shadow of the lower panel
    {160, 190, 470, 300, 3, 15},   // lower panel
};

struct CellText {
  int x, y, colour;
  std::string_view text;
};
// Until the proportional fonts exist, the title texts stand in the 8x14 cells nearest to
// their pixel positions.
constexpr CellText kTexts[] = {
    {190, 110, 14, "LOKR Version 2.00"},
    {230, 200, 10, "Select a Menu Item"},
    {220, 220, 15, "F1"},  {260, 220, 0, "New Design"},
    {220, 240, 15, "F2"},  {260, 240, 0, "Old Design"},
    {220, 260, 15, "F3"},  {260, 260, 0, "Circuit Description"},
    {260, 280, 4, "Esc to Quit"},
};

}  // namespace

void DrawTitleScreen(App& app) {
  Console& con = app.con;
  con.SetGraphicsMode();
  GraphicsScreen& g = con.graphics();
  for (const Panel& p : kPanels) g.SetClip(p.x1, p.y1, p.x2, p.y2, p.fill, p.border);
  g.ClearClip();
  for (const CellText& t : kTexts) {
    const int row = t.y / kCellHeight + 1, column = t.x / kCellWidth + 1;
    const int bg = t.y < 170 ? 6 : 3;
    g.DrawText(row, column, t.colour, bg, t.text);
  }
}

}  // namespace lokr
