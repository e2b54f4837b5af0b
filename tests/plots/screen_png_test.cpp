// The graphics page as a PNG: a colour-mapped file in the EGA palette holding the page's
// pixels exactly.

#include <gtest/gtest.h>

#include "pictures/picture_test_kit.h"
#include "platform/graphics_png.h"
#include "plots/bode_plot.h"
#include "plots/plot_fixtures.h"

namespace lokr::testing {
namespace {

TEST(ScreenPng, HoldsTheGraphicsPagePixelForPixel) {
  ScriptedSession s;
  SetWorkedExample(s.app().ds);
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  ASSERT_EQ(DrawBodePlot(s.app()), BodeOutcome::kShown);
  for (const bool step : {false, true}) {
    if (step) DrawStepResponse(s.app());
    const GraphicsScreen& g = s.app().con.graphics();
    RgbImage image;
    ASSERT_TRUE(DecodePng(GraphicsPng(g), image));
    EXPECT_TRUE(image.colour_mapped);
    ASSERT_EQ(image.width, kGraphicsWidth);
    ASSERT_EQ(image.height, kGraphicsHeight);
    int differing = 0, colours = 0;
    bool seen[16] = {};
    for (int y = 0; y < kGraphicsHeight; ++y)
      for (int x = 0; x < kGraphicsWidth; ++x) {
        const int index = g.GetPixel(x, y);
        const auto& want = kEgaPalette[index];
        const uint8_t* got = image.At(x, y);
        differing += got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
        if (!seen[index]) ++colours;
        seen[index] = true;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GE(colours, 6);  // a page with its curves, not a blank one
  }
}

}  // namespace
}  // namespace lokr::testing
