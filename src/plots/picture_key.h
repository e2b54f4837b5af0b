#pragma once
// The picture key of the graphics pages (P): the page shown saved as NAME-KIND.svg and
// NAME-KIND.png in the current folder (NAME the design's file name, LOKR when it has
// none), a number added where a name is taken, never over an existing file; a message
// line on the page says what was written or which error stopped it, then the page is
// restored as it was.

#include <functional>
#include <string>
#include <string_view>

#include "pictures/plot_picture.h"
#include "screens/app.h"

namespace lokr {

struct PictureBytes {
  std::string svg, png;
};

// Draws the picture with the options the key sets (the design's name, the closed-loop
// setting); raises the numbered failures of the drawing.
using PictureRenderer = std::function<PictureBytes(const pictures::PictureOptions& options)>;

void SavePagePicture(App& app, std::string_view kind, const PictureRenderer& render);

// Both files of a picture that renders itself in a format.
template <typename Picture>
PictureBytes BothFormats(const Picture& picture) {
  return {picture.Render(pictures::PictureFormat::kSvg),
          picture.Render(pictures::PictureFormat::kPng)};
}

}  // namespace lokr
