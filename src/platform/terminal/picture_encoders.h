#pragma once
// A picture of PC colour numbers as a terminal's bytes: a sixel image (libsixel) whose 16
// colour registers are the PC palette in whole percent, or the kitty graphics protocol's
// commands carrying it as a palette PNG in base64 chunks under an image id.

#include <cstdint>
#include <string>
#include <vector>

namespace lokr {

// The sixel stream, DCS to ST, of width x height colour numbers 0..15.
std::string EncodeSixel(const std::vector<uint8_t>& pixels, int width_px, int height_px);

// A palette PNG (4 bits a pixel) of colour numbers 0..15.
std::string EncodePalettePng(const std::vector<uint8_t>& pixels, int width_px, int height_px);

std::string Base64(const std::string& bytes);

struct KittyPlacement {
  int image_id = 1;
  int offset_x_px = 0, offset_y_px = 0;  // within the cell at the cursor
};
// The commands that transmit the picture and show it at the cursor (which stays where it
// is), each a whole escape sequence of at most 4096 bytes of data; answers are
// suppressed.
std::vector<std::string> EncodeKitty(const std::vector<uint8_t>& pixels, int width_px,
                                     int height_px, const KittyPlacement& placement);
// Removes the image and frees its data.
std::string KittyDelete(int image_id);
// Ends a transmission broken off after some of its commands.
std::string KittyAbandon();

}  // namespace lokr
