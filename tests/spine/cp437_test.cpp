#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace lokr {
namespace {

TEST(Cp437, CharactersTheProgramShows) {
  const struct {
    uint8_t ch;
    char32_t unicode;
  } kCases[] = {
      {186, U'\u2551'},                                                       // double vertical
      {187, U'\u2557'},                                                       // double top right
      {188, U'\u255D'},                                                       // double bottom right
      {200, U'\u255A'},                                                       // double bottom left
      {201, U'\u2554'},                                                       // double top left
      {205, U'\u2550'},                                                       // double horizontal
      {227, U'\u03C0'},                                                       // pi
      {247, U'\u2248'},                                                       // approximately equal
      {24, U'\u2191'},  {25, U'\u2193'},  {26, U'\u2192'},  {27, U'\u2190'},  // arrows
      {233, U'\u0398'},                                                       // theta
      {127, U'\u2302'},                                                       // house
      {0, U' '},        {' ', U' '},      {'A', U'A'},      {'~', U'~'},
      {179, U'\u2502'}, {196, U'\u2500'}, {219, U'\u2588'}, {176, U'\u2591'},
      {130, U'\u00E9'}, {225, U'\u00DF'}, {230, U'\u00B5'}, {248, U'\u00B0'},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.ch));
    EXPECT_EQ(Cp437ToUnicode(c.ch), c.unicode);
  }
}

TEST(Cp437, TypedCharactersMapBack) {
  // Every character of bytes 128..255 is distinct and types as its byte.
  for (int b = 128; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(Cp437FromUnicode(Cp437ToUnicode(static_cast<uint8_t>(b))), b);
  }
  for (int b = 32; b < 127; ++b) EXPECT_EQ(Cp437FromUnicode(static_cast<char32_t>(b)), b);
  // Picture characters of control codes are not typed as those codes.
  EXPECT_EQ(Cp437FromUnicode(U'\u2191'), -1);
  EXPECT_EQ(Cp437FromUnicode(U'\u2302'), -1);
  EXPECT_EQ(Cp437FromUnicode(U'\u20AC'), -1);   // euro
  EXPECT_EQ(Cp437FromUnicode(U'\u03B2'), 225);  // beta
  EXPECT_EQ(Cp437FromUnicode(U'\u03BC'), 230);  // mu
}

}  // namespace
}  // namespace lokr
