#pragma once
// Golden pictures of the graphics screen: 640x350 PNG files in tests/golden/, in the
// 16-colour PC palette. A picture that differs is written next to the test's output with
// a picture of the differences; LOKR_UPDATE_GOLDEN=1 writes the golden files afresh.

#include <string>

#include "platform/graphics_screen.h"

namespace lokr::title_test {

// Empty when the screen matches tests/golden/<name>.png, else what went wrong.
std::string CompareWithGolden(const GraphicsScreen& screen, const std::string& name);

}  // namespace lokr::title_test
