#pragma once
// What tests may see of the window front-end. Every function takes a front-end made by
// MakeSdlFrontEnd.

#include <cstdint>
#include <vector>

#include "platform/front_end.h"
#include "platform/sdl/sdl_picture.h"

namespace lokr::sdl {

Size WindowSize(FrontEnd& front_end);  // in desktop units
Size OutputSize(FrontEnd& front_end);  // in pixels of the drawing surface
void SetWindowSize(FrontEnd& front_end, Size size);

// The 640x350 picture as last shown, 0xRRGGBB, read back from the renderer at scale 1;
// empty when the renderer cannot draw into a texture.
std::vector<uint32_t> ReadPicture(FrontEnd& front_end);
// The whole window as it is drawn now, OutputSize() pixels, 0xRRGGBB.
std::vector<uint32_t> ReadWindow(FrontEnd& front_end);

// How many times the window was drawn; a Present without a change adds nothing.
uint64_t FramesDrawn(FrontEnd& front_end);

}  // namespace lokr::sdl
