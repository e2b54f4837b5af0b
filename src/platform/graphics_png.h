#pragma once
// The graphics page as a PNG in the 16-colour EGA palette: the same pixels the screen
// holds and the screen dump encodes, one palette index a pixel.

#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics_screen.h"

namespace lokr {

// The standard 16-colour PC palette, as red, green, blue.
inline constexpr std::array<std::array<uint8_t, 3>, 16> kEgaPalette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// The visible page as the bytes of a colour-mapped PNG file; empty when libpng fails.
std::string GraphicsPng(const GraphicsScreen& g);

// Writes the visible page as a colour-mapped PNG file; false when it cannot be written.
bool WriteGraphicsPng(const GraphicsScreen& g, const std::string& path);

}  // namespace lokr
