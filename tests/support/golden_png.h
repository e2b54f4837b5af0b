#pragma once
// Golden pictures of the graphics screen: PNG files in tests/golden/, in the 16-colour
// palette. LOKR_UPDATE_GOLDEN=1 rewrites them from the current output; on a mismatch the
// actual picture and a difference picture are written into the working folder.

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics_screen.h"

namespace lokr::testing {

// Writes the screen as a palette PNG; returns false when the file cannot be written.
bool WriteScreenPng(const GraphicsScreen& g, const std::string& path);

// Compares the screen with tests/golden/<name>.png.
::testing::AssertionResult MatchesGolden(const GraphicsScreen& g, const std::string& name);

}  // namespace lokr::testing
