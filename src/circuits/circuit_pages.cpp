// The circuit description: three schematic pages on the graphics screen (standard,
// alternate and speed-up filter) in a ring, with the conversion formulas hanging off the
// second and the design notes off the third. Esc on a schematic restarts the program.

#include <span>
#include <string>
#include <string_view>

#include "circuits/schematic_symbols.h"
#include "core/version.h"
#include "platform/key_code.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace lokr {

namespace {

constexpr int kBlue = 1;
constexpr float kSymbolColour = 15;
constexpr int kWireColour = 15;

using SymbolRoutine = void (*)(GraphicsScreen&, float, float, float);

struct PlacedSymbol {
  SymbolRoutine draw;
  float x, y;
};

struct Wire {
  int x1, y1, x2, y2;
};

struct PageText {
  int row, column, colour;
  std::string_view text;
};

struct SchematicPage {
  std::span<const PlacedSymbol> symbols;
  std::span<const Wire> wires;
  std::span<const PageText> texts;
};

// Page 1: R1 into the inverting input; R2 and C1 in series as feedback, C2 across R2.
constexpr PlacedSymbol kStandardSymbols[] = {
    {DrawOpAmp, 360, 160},      {DrawResistorH, 203, 145},  // KO, R1
    {DrawResistorH, 303, 73},   {DrawCapacitorH, 395, 73},  // R2, C1
    {DrawCapacitorH, 330, 103}, {DrawGround, 251, 205},     // C2, plus input
};
constexpr Wire kStandardWires[] = {
    {281, 73, 303, 73},   {351, 73, 395, 73},   {400, 73, 444, 73},  {281, 103, 330, 103},
    {444, 73, 444, 160},  {335, 103, 370, 103}, {370, 73, 370, 103}, {281, 73, 281, 145},
    {159, 145, 203, 145}, {251, 175, 251, 205},
};
constexpr PageText kStandardTexts[] = {
    {3, 24, 14, kVersionText},
    {11, 6, 11, "FROM DETECTOR"},
    {10, 29, 11, "R1"},
    {5, 40, 11, "R2"},
    {5, 52, 11, "C1"},
    {7, 39, 11, "C2"},
    {12, 40, 15, "KO"},
    {12, 60, 11, "TO VCO"},
    {18, 30, 7, "3RD ORDER ACTIVE PLL"},
    {20, 29, 7, "Standard Filter Circuit"},
    {23, 5, 15, "Esc to Return"},
    {23, 50, 15, "<CR> for Alternate Circuit"},
    {23, 37, 15, "Page 1"},
};

// Page 2: RA and RB in series into the inverting input with CA to ground between them;
// RC and CB in series as feedback.
constexpr PlacedSymbol kAlternateSymbols[] = {
    {DrawOpAmp, 430, 160},     {DrawResistorH, 273, 145},   // KO, RB
    {DrawResistorH, 373, 73},  {DrawResistorH, 162, 145},   // RC, RA
    {DrawCapacitorH, 465, 73}, {DrawCapacitorV, 225, 170},  // CB, CA
    {DrawGround, 321, 200},    {DrawGround, 239, 200},      // plus input, CA
};
constexpr Wire kAlternateWires[] = {
    {351, 73, 373, 73},   {421, 73, 465, 73},   {470, 73, 514, 73},
    {210, 145, 230, 145}, {120, 145, 162, 145}, {514, 73, 514, 160},
    {351, 73, 351, 145},  {229, 145, 273, 145}, {321, 175, 321, 200},
};
constexpr PageText kAlternateTexts[] = {
    {3, 24, 14, kVersionText},
    {11, 2, 11, "FROM DETECTOR"},
    {10, 23, 11, "RA"},
    {10, 37, 11, "RB"},
    {5, 49, 11, "RC"},
    {5, 61, 11, "CB"},
    {12, 32, 11, "CA"},
    {12, 49, 15, "KO"},
    {12, 68, 11, "TO VCO"},
    {18, 30, 7, "3RD ORDER ACTIVE PLL"},
    {20, 28, 7, "Alternate Filter Circuit"},
    {21, 5, 12, "[F1] Conversion"},
    {23, 5, 15, "Esc to Return"},
    {23, 50, 15, "<CR> for Speedup Circuit"},
    {23, 37, 15, "Page 2"},
};

// Page 3: a non-inverting DC-gain stage feeding RA and CA (upper half); RB bridged by the
// anti-parallel diodes in series with RX (lower half).
constexpr PlacedSymbol kSpeedupSymbols[] = {
    {DrawOpAmp, 310, 120},     {DrawResistorH, 283, 60},    // KA, RA2
    {DrawResistorH, 153, 105}, {DrawResistorH, 153, 135},   // RA1, RIN
    {DrawResistorH, 410, 120}, {DrawCapacitorV, 500, 145},  // RA, CA
    {DrawGround, 514, 175},    {DrawDiodeRight, 270, 235},  // CA, D1
    {DrawDiodeLeft, 280, 265}, {DrawResistorH, 273, 200},   // D2, RB
    {DrawResistorH, 333, 250},                              // RX
};
constexpr Wire kSpeedupWires[] = {
    {170, 200, 273, 200}, {170, 200, 165, 195}, {170, 200, 165, 205}, {321, 200, 451, 200},
    {210, 250, 250, 250}, {300, 250, 333, 250}, {381, 250, 410, 250}, {250, 235, 250, 265},
    {300, 235, 300, 265}, {210, 200, 210, 250}, {410, 200, 410, 250}, {459, 120, 550, 120},
    {550, 120, 545, 115}, {550, 120, 545, 125}, {332, 60, 360, 60},   {230, 60, 283, 60},
    {360, 60, 360, 120},  {230, 60, 230, 105},  {120, 105, 153, 105}, {120, 135, 153, 135},
};
constexpr PageText kSpeedupTexts[] = {
    {3, 24, 14, kVersionText},
    {11, 2, 11, "FROM DETECTOR       RIN"},
    {8, 11, 11, "Vref"},
    {11, 38, 7, "Optional DC Gain"},
    {14, 38, 11, "RB"},
    {11, 68, 11, "CA"},
    {7, 22, 11, "RA1"},
    {6, 38, 11, "RA2"},
    {8, 54, 11, "RA"},
    {17, 45, 11, "RX"},
    {17, 30, 11, "D1"},
    {19, 30, 11, "D2"},
    {9, 34, 11, "KA"},
    {15, 59, 11, "To Loop Filter"},
    {16, 59, 11, "Inverting Input"},
    {8, 67, 11, "To Speedup"},
    {21, 32, 7, "Speedup Circuit"},
    {21, 5, 12, "[F1] Notes"},
    {23, 5, 15, "Esc to Return"},
    {23, 50, 15, "<CR> for Standard Circuit"},
    {23, 37, 15, "Page 3"},
};

constexpr SchematicPage kSchematics[] = {
    {kStandardSymbols, kStandardWires, kStandardTexts},
    {kAlternateSymbols, kAlternateWires, kAlternateTexts},
    {kSpeedupSymbols, kSpeedupWires, kSpeedupTexts},
};

struct BoxSpec {
  double centre_row, centre_column, height, width, frame_bg, frame_fg, fill;
};

struct NotePage {
  BoxSpec box;
  std::span<const TextItem> texts;
};

constexpr TextItem kConversionTexts[] = {
    {8, 34, 14, 0, " Conversion "},  {16, 31, 11, 0, " <CR> for Previous "},
    {10, 16, 14, 2, "Since"},        {11, 12, 15, 2, "T1 = R1 * C1"},
    {12, 12, 15, 2, "T2 = R2 * C1"}, {13, 12, 15, 2, "T3 = R2 * C2"},
    {10, 32, 14, 2, "Then"},         {11, 28, 15, 2, "TA =  2 * T3"},
    {12, 28, 15, 2, "TB = T1 / 2"},  {13, 28, 15, 2, "TC = T2 + T3"},
    {10, 44, 14, 2, "Letting"},      {11, 44, 15, 2, "CB = C1"},
    {10, 57, 14, 2, "Therefore"},    {11, 56, 15, 2, "RA = TB / CB"},
    {12, 56, 15, 2, "RB = TB / CB"}, {13, 56, 15, 2, "RC = TC / CB"},
    {14, 56, 15, 2, "CA = TA / RA"},
};

constexpr TextItem kDesignNotesTexts[] = {
    {6, 33, 14, 0, " Design Notes "},
    {22, 31, 11, 0, " <CR>  for Previous "},
    {8, 12, 15, 2, "RIN, RA1, RA >= 1K"},
    {9, 12, 15, 2, "RIN = RA1"},
    {11, 12, 15, 2, "KA = 1 + (RA2 / RA1)....KA of 2 to 10 usually adequate."},
    {8, 42, 15, 2, "RX ~= RB / 10 to RB / 100"},  // "~" is character 126
    {9, 42, 15, 2, "D1,D2 = Schottky or Switching"},
    {13, 12, 15, 2, "Vref = Detector DC Offset, provides 0 Volts out of the"},
    {14, 12, 15, 2, "DC Amplifier at Lock, turning off D1, D2."},
    {16, 12, 15, 2, "Remember to multiply KD by KA and update data."},
    {18, 12, 4, 2, "Note:  The Speedup circuit shown is only one example of"},
    {19, 12, 4, 2, "       such circuits and should not be allowed to constrain"},
    {20, 12, 4, 2, "       the designer to only this one."},
};

constexpr NotePage kConversionPage = {{12, 40, 6, 66, 0, 15, 2}, kConversionTexts};
constexpr NotePage kDesignNotesPage = {{14, 40, 14, 66, 0, 15, 2}, kDesignNotesTexts};

// Every schematic is drawn afresh on a blue page: symbols, then wires, then texts.
void DrawSchematic(Console& con, const SchematicPage& page) {
  con.SetGraphicsMode();
  GraphicsScreen& g = con.graphics();
  g.Clear(kBlue);
  for (const PlacedSymbol& s : page.symbols) s.draw(g, s.x, s.y, kSymbolColour);
  for (const Wire& w : page.wires) g.Line(w.x1, w.y1, w.x2, w.y2, kWireColour);
  for (const PageText& t : page.texts) g.DrawText(t.row, t.column, t.colour, kBlue, t.text);
}

void DrawNotePage(Console& con, const NotePage& page) {
  con.SetTextMode();
  con.SetColour(1, 1);
  con.Clear();
  const BoxSpec& b = page.box;
  DrawBox(con, b.centre_row, b.centre_column, b.height, b.width, b.frame_bg, b.frame_fg, b.fill);
  for (const TextItem& t : page.texts) con.WriteLineAt(t.row, t.column, t.fg, t.bg, t.text);
}

enum class Page { kStandard, kAlternate, kSpeedup, kConversion, kDesignNotes };

// Where Enter and F1 lead from each schematic; F1 on the first page leads nowhere.
struct Links {
  Page enter;
  Page f1;
  bool has_f1;
};
constexpr Links kLinks[] = {
    {Page::kAlternate, Page::kStandard, false},
    {Page::kSpeedup, Page::kConversion, true},
    {Page::kStandard, Page::kDesignNotes, true},
};

}  // namespace

ScreenId RunCircuitPages(App& app) {
  Console& con = app.con;
  // Keys are compared as their text, without upper-casing.
  const std::string esc = KeyText(key::kEsc);
  const std::string enter = KeyText(key::kEnter);
  const std::string f1 = KeyText(key::kF1);
  Page page = Page::kStandard;
  for (;;) {
    if (page == Page::kConversion || page == Page::kDesignNotes) {
      const bool conversion = page == Page::kConversion;
      DrawNotePage(con, conversion ? kConversionPage : kDesignNotesPage);
      // Only Enter leaves a text page: back to the schematic it hangs off.
      while (con.PollKey() != enter) {
      }
      page = conversion ? Page::kAlternate : Page::kSpeedup;
      continue;
    }
    const auto index = static_cast<size_t>(page);
    DrawSchematic(con, kSchematics[index]);
    const Links& links = kLinks[index];
    for (;;) {
      const std::string k = con.PollKey();
      if (k == esc) {
        // Leaving restarts the program in place: every value reset, settings reread.
        con.SetTextMode();
        return ScreenId::kStartUp;
      }
      if (k == enter) {
        page = links.enter;
        break;
      }
      if (k == f1 && links.has_f1) {
        page = links.f1;
        break;
      }
    }
  }
}

}  // namespace lokr
