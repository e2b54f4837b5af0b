#include "platform/font_8x14.h"

#include <gtest/gtest.h>

#include <set>

namespace lokr {
namespace {

bool Lit(uint8_t code, int x, int y) { return kFont8x14[code][y] & (0x80 >> x); }

int Ink(uint8_t code) {
  int n = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) n += Lit(code, x, y);
  return n;
}

TEST(Font8x14, EveryCharacterButTheBlanksHasAGlyphOfItsOwn) {
  for (int c : {0, 32, 255}) EXPECT_EQ(Ink(static_cast<uint8_t>(c)), 0) << c;
  std::set<Glyph8x14> seen;
  for (int c = 1; c < 255; ++c) {
    if (c == 32) continue;
    EXPECT_GT(Ink(static_cast<uint8_t>(c)), 0) << c;
    EXPECT_TRUE(seen.insert(kFont8x14[c]).second) << c << " repeats an earlier glyph";
  }
  EXPECT_EQ(Ink(219), 8 * 14);  // the full block
}

// The double lines of the program's boxes meet their corners at the cell edges: the
// vertical pair in columns 2 and 4, the horizontal pair in rows 5 and 7.
TEST(Font8x14, DoubleLinesJoinAtTheCellEdges) {
  for (int y = 0; y < 14; ++y) {
    EXPECT_TRUE(Lit(186, 2, y) && Lit(186, 4, y)) << y;
    EXPECT_FALSE(Lit(186, 0, y) || Lit(186, 7, y)) << y;
  }
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(Lit(205, x, 5) && Lit(205, x, 7)) << x;
  // 201 top left, 187 top right, 200 bottom left, 188 bottom right.
  EXPECT_TRUE(Lit(201, 7, 5) && Lit(201, 7, 7) && Lit(201, 2, 13) && Lit(201, 4, 13));
  EXPECT_FALSE(Lit(201, 2, 0) || Lit(201, 0, 5));
  EXPECT_TRUE(Lit(187, 0, 5) && Lit(187, 0, 7) && Lit(187, 2, 13) && Lit(187, 4, 13));
  EXPECT_FALSE(Lit(187, 7, 5) || Lit(187, 2, 0));
  EXPECT_TRUE(Lit(200, 7, 5) && Lit(200, 7, 7) && Lit(200, 2, 0) && Lit(200, 4, 0));
  EXPECT_FALSE(Lit(200, 2, 13) || Lit(200, 0, 5));
  EXPECT_TRUE(Lit(188, 0, 5) && Lit(188, 0, 7) && Lit(188, 2, 0) && Lit(188, 4, 0));
  EXPECT_FALSE(Lit(188, 2, 13) || Lit(188, 7, 5));
}

TEST(Font8x14, ArrowsPointTheirWay) {
  // Up 24 and down 25: the head's widest row is near the top or the bottom.
  EXPECT_TRUE(Lit(24, 1, 4) && Lit(24, 3, 2) && !Lit(24, 1, 9));
  EXPECT_TRUE(Lit(25, 1, 9) && Lit(25, 3, 11) && !Lit(25, 1, 4));
  // Right 26 and left 27: a shaft across row 6, the head at its end.
  for (int x = 0; x < 7; ++x) EXPECT_TRUE(Lit(26, x, 6) && Lit(27, x, 6)) << x;
  EXPECT_TRUE(Lit(26, 5, 5) && !Lit(26, 1, 5));
  EXPECT_TRUE(Lit(27, 1, 5) && !Lit(27, 5, 5));
}

TEST(Font8x14, LettersKeepTheirRows) {
  // 'A': a bar across row 7 and sides down to row 11; 'g' reaches below the baseline.
  EXPECT_EQ(kFont8x14['A'][7], 0x7E);
  EXPECT_EQ(kFont8x14['A'][11], 0x42);
  EXPECT_EQ(kFont8x14['A'][12], 0x00);
  EXPECT_NE(kFont8x14['g'][13], 0x00);
  EXPECT_EQ(kFont8x14['_'][0], 0x00);
  // Pi 227 is not an n, approximately-equal 247 has two waves.
  EXPECT_NE(kFont8x14[227], kFont8x14['n']);
  EXPECT_NE(kFont8x14[247][5], 0);
  EXPECT_NE(kFont8x14[247][8], 0);
  EXPECT_EQ(kFont8x14[247][7], 0);
}

}  // namespace
}  // namespace lokr
