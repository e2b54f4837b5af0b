#include "platform/cp437.h"

namespace lokr {

namespace {

struct Alias {
  char32_t c;
  uint8_t ch;
};
// Characters people type for the letters CP437 shows in their place.
constexpr Alias kAliases[] = {
    {U'\u03B2', 225},  // Greek small beta, shown by the sharp s
    {U'\u03BC', 230},  // Greek small mu, shown by the micro sign
    {U'\u2126', 234},  // ohm sign
    {U'\u2211', 228},  // n-ary summation
    {U'\u2205', 237},  // empty set, shown by phi
    {U'\u2208', 238},  // element of, shown by epsilon
    {U'\u00F0', 235},  // eth, shown by delta
};

}  // namespace

int Cp437FromUnicode(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  for (int b = 128; b < 256; ++b)
    if (kCp437Unicode[b] == c) return b;
  for (const Alias& a : kAliases)
    if (a.c == c) return a.ch;
  return -1;
}

}  // namespace lokr
