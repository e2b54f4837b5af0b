#pragma once
// Golden text screens: all 2000 cells of a text screen as a readable text file (the
// characters as their code page 437 glyphs, then the foreground and background colour of
// every cell as hex digits), compared with a committed fixture. Setting the environment
// variable LOKR_UPDATE_GOLDEN=1 writes the fixture afresh instead of comparing.

#include <string>

#include "platform/text_screen.h"

namespace lokr::testing {

// The readable form of a screen.
std::string GoldenText(const TextScreen& screen);

// Compares the screen with tests/golden/<name> (or rewrites it, see above); returns an
// empty text when they match, else a description of the first differences.
std::string CompareWithGolden(const TextScreen& screen, const std::string& name);

}  // namespace lokr::testing
