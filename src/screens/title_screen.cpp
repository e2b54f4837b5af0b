#include "screens/title_screen.h"

#include <string_view>

#include "core/case_blind_path.h"
#include "core/version.h"
#include "platform/font_toolbox.h"

namespace lokr {

namespace {

constexpr const char* kTitleFontFile = "tmSrb.fon";

// A filled rectangle with a border one pixel outside it; drawing is confined to it until
// the next one.
struct Panel {
  int x1, y1, x2, y2, fill, border;
};

// A text of the title screen: in which font and colour, and where (the top left of the
// text's line, in pixels).
struct TitleText {
  int font, colour, x, y;
  std::string_view text;
};

constexpr std::string_view kCredits1 = "Phase-Locked Loop Design Program";
constexpr std::string_view kCredits2 = "Type II, Third Order";
constexpr std::string_view kCredits3 = "";
constexpr std::string_view kCredits4 = "Active Integrator Filter";

// Texts listed twice are drawn first in a dark colour one or two pixels down and right,
// which gives them a drop shadow.
constexpr Panel kUpperPanels[] = {
    {5, 5, 638, 320, 1, 15},    // background panel
    {97, 32, 539, 167, 0, 0},   // shadow of the upper panel
    {90, 25, 530, 160, 6, 15},  // upper panel
};
constexpr TitleText kUpperTexts[] = {
    {4, 0, 196, 41, kCredits1},     {4, 0, 241, 61, kCredits2},      {4, 0, 211, 81, kCredits3},
    {4, 15, 195, 40, kCredits1},    {4, 15, 240, 60, kCredits2},     {4, 15, 210, 80, kCredits3},
    {6, 0, 192, 111, kVersionText}, {6, 14, 190, 110, kVersionText}, {4, 0, 261, 141, kCredits4},
    {4, 14, 260, 140, kCredits4},
};
constexpr Panel kLowerPanels[] = {
    {167, 197, 477, 327, 0, 0},   // shadow of the lower panel
    {160, 190, 470, 320, 3, 15},  // lower panel, one menu line taller for F4
};
constexpr TitleText kMenuTexts[] = {
    {4, 8, 231, 201, "Select a Menu Item"},
    {4, 10, 230, 200, "Select a Menu Item"},
    {4, 8, 221, 221, "F1"},
    {4, 15, 220, 220, "F1"},
    {4, 0, 260, 220, "New Design"},
    {4, 8, 221, 241, "F2"},
    {4, 15, 220, 240, "F2"},
    {4, 0, 260, 240, "Old Design"},
    {4, 8, 221, 261, "F3"},
    {4, 15, 220, 260, "F3"},
    {4, 0, 260, 260, "Circuit Description"},
    {4, 8, 221, 281, "F4"},
    {4, 15, 220, 280, "F4"},
    {4, 0, 260, 280, "Charge-Pump Design"},
    {4, 4, 260, 300, "Esc to Quit"},
};

template <size_t N>
void DrawPanels(GraphicsScreen& g, const Panel (&panels)[N]) {
  for (const Panel& p : panels) g.SetClip(p.x1, p.y1, p.x2, p.y2, p.fill, p.border);
}

template <size_t N>
void DrawTexts(GraphicsScreen& g, FontToolbox& fonts, const TitleText (&texts)[N]) {
  for (size_t i = 0; i < N; ++i) {
    const TitleText& t = texts[i];
    // A shadow sits a pixel or two off its text and could fall in the next cell; only the
    // text itself is recorded for a terminal to show.
    bool shadow = false;
    for (size_t j = i + 1; j < N; ++j) shadow = shadow || texts[j].text == t.text;
    fonts.UseFont(t.font);
    fonts.FontColour(t.colour);
    fonts.DrawFontText(g, t.x, t.y, t.text, !shadow);
  }
}

}  // namespace

void DrawTitleScreen(App& app) {
  app.con.SetGraphicsMode();
  GraphicsScreen& g = app.con.graphics();
  // The fonts are registered and loaded afresh on every visit; a missing or damaged font
  // file leaves the panels without texts. One missing from the current folder is read
  // from the installed copies, if any.
  FontToolbox fonts;
  fonts.FontLimits(12, 12);
  const Platform& p = app.platform;
  fonts.AddFontFile(FolderHolding(p.folder, p.data_folder, kTitleFontFile), kTitleFontFile);
  fonts.LoadFontSet("n1 / n2 / n3 /n4 / n5 / n6");
  DrawPanels(g, kUpperPanels);
  DrawTexts(g, fonts, kUpperTexts);
  DrawPanels(g, kLowerPanels);
  DrawTexts(g, fonts, kMenuTexts);
  fonts.DropFontFile();
}

}  // namespace lokr
