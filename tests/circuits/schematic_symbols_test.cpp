/*
 * Checks the schematic symbols pixel by pixel. Each table row names a drawing routine, the
 * arguments to call it with and the pixels to read back afterwards. One parameterized test body
 * runs every row on its own blank screen, so a new symbol needs only a new row.
 */
#include "circuits/schematic_symbols.h"

#include <gtest/gtest.h>

#include <vector>

namespace lokr {
namespace {

using SymbolRoutine = void (*)(GraphicsScreen&, float, float, float);

struct Probe {
  int x, y, colour;  // colour 0: the pixel stays unlit
};

// A lit probe next to an unlit one pins the end of a stroke: the resistor expects 15 at x = 251
// and 0 at x = 252, so a lead one pixel longer or shorter fails.
struct SymbolCase {
  const char* name;
  SymbolRoutine draw;
  // Floats, as the routines take them. The last one is the colour, and the case with 3.6 expects
  // pixels of colour 4, so it is rounded and not cut to 3.
  float x, y, c;
  std::vector<Probe> probes;
};

// Points the circuit pages rely on: lead ends where the wires continue, plate and bar
// positions, the strokes that stay white, and pixels just past the ends.
const SymbolCase kCases[] = {
    {"ResistorEndsOnTheAxis",
     DrawResistorH,
     203,
     145,
     15,
     {{203, 145, 15},
      {206, 148, 15},
      {212, 142, 15},
      {248, 142, 15},
      {251, 145, 15},
      {252, 145, 0},
      {202, 145, 0},
      {227, 149, 0},
      {227, 141, 0}}},
    {"OpAmpInputsAndOutput",
     DrawOpAmp,
     360,
     160,
     15,
     {{251, 145, 15},
      {251, 175, 15},
      {252, 145, 15},
      {250, 145, 0},
      {300, 130, 15},
      {300, 190, 15},
      {460, 160, 15},
      {461, 160, 0},
      {300, 160, 15}}},
    {"OpAmpSignsAlwaysWhite",
     DrawOpAmp,
     360,
     160,
     4,
     {{305, 145, 15},
      {311, 145, 15},
      {305, 175, 15},
      {308, 172, 15},
      {308, 178, 15},
      {300, 145, 4},
      {330, 145, 4},
      {360, 160, 4},
      {400, 160, 4}}},
    {"CapacitorVLeadsReachGround",
     DrawCapacitorV,
     225,
     170,
     15,
     {{239, 145, 15},
      {239, 170, 15},
      {239, 175, 15},
      {239, 200, 15},
      {239, 201, 0},
      {225, 170, 15},
      {253, 175, 15},
      {254, 170, 0},
      {239, 172, 0}}},
    {"CapacitorHPlatesInGivenColourLeadsWhite",
     DrawCapacitorH,
     395,
     73,
     4,
     {{395, 63, 4},
      {395, 83, 4},
      {400, 63, 4},
      {400, 83, 4},
      {375, 73, 15},
      {420, 73, 15},
      {421, 73, 0},
      {374, 73, 0},
      {397, 73, 0}}},
    {"DiodeRight",
     DrawDiodeRight,
     270,
     235,
     15,
     {{270, 229, 15},
      {270, 241, 15},
      {280, 235, 15},
      {280, 229, 15},
      {280, 241, 15},
      {300, 235, 15},
      {301, 235, 0},
      {250, 235, 15},
      {249, 235, 0}}},
    {"DiodeLeft",
     DrawDiodeLeft,
     280,
     265,
     15,
     {{280, 259, 15},
      {280, 271, 15},
      {270, 265, 15},
      {270, 259, 15},
      {300, 265, 15},
      {301, 265, 0},
      {250, 265, 15},
      {249, 265, 0}}},
    {"GroundBarsNarrowDownwards",
     DrawGround,
     239,
     200,
     15,
     {{232, 200, 15},
      {246, 200, 15},
      {231, 200, 0},
      {234, 202, 15},
      {233, 202, 0},
      {236, 204, 15},
      {242, 204, 15},
      {238, 206, 15},
      {240, 206, 15},
      {237, 206, 0},
      {239, 201, 0},
      {239, 207, 0}}},
    {"ColourIsRounded", DrawGround, 100, 100, 3.6f, {{100, 100, 4}}},
};

class SymbolTest : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolTest, DrawsItsFigure) {
  const SymbolCase& c = GetParam();
  // Probes of colour 0 count on a screen nothing else has drawn on, so the screen is not shared
  // between cases.
  GraphicsScreen g;
  c.draw(g, c.x, c.y, c.c);
  for (const Probe& p : c.probes)
    EXPECT_EQ(g.GetPixel(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
}

// The case's name becomes part of the test's name, so gtest needs it unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Symbols, SymbolTest, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace lokr
