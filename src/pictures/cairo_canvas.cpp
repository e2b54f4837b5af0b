#include "pictures/cairo_canvas.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/failure.h"

namespace lokr::pictures {

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void SetColour(const CairoLibrary& lib, cairo_t* cr, Rgb c) {
  lib.cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// Memory is the only thing cairo runs out of here; anything else is a fault of the call.
[[noreturn]] void FailFor(cairo_status_t status) {
  Fail(status == CAIRO_STATUS_NO_MEMORY ? error::kOutOfMemory : error::kIllegalFunctionCall);
}

// The image as PNG bytes through libpng's fast setting: cairo's own PNG writer spends
// most of a picture's time compressing harder for a file a few per cent smaller.
std::string PngOf(const CairoLibrary& lib, cairo_surface_t* surface) {
  const int width = lib.cairo_image_surface_get_width(surface);
  const int height = lib.cairo_image_surface_get_height(surface);
  const int stride = lib.cairo_image_surface_get_stride(surface);
  const unsigned char* data = lib.cairo_image_surface_get_data(surface);
  // Neither buffer is cleared first: every byte is written before it is read.
  const auto rgb =
      std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    uint8_t* out = rgb.get() + static_cast<size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      uint32_t pixel;  // 0xXXRRGGBB in native byte order
      std::memcpy(&pixel, row + 4 * x, 4);
      out[3 * x] = static_cast<uint8_t>(pixel >> 16);
      out[3 * x + 1] = static_cast<uint8_t>(pixel >> 8);
      out[3 * x + 2] = static_cast<uint8_t>(pixel);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  // One pass into room for the largest possible file (asking for the size first would
  // compress everything twice).
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  const auto bytes = std::make_unique_for_overwrite<uint8_t[]>(size);
  if (!png_image_write_to_memory(&image, bytes.get(), &size, 0, rgb.get(), 0, nullptr))
    Fail(error::kOutOfMemory);
  return std::string(reinterpret_cast<const char*>(bytes.get()), size);
}

}  // namespace

CairoCanvas::CairoCanvas(Kind kind, double width, double height, Rgb page)
    : lib_(Cairo()), kind_(kind) {
  if (kind == Kind::kPdf)
    surface_ = lib_.cairo_pdf_surface_create_for_stream(AppendBytes, &bytes_, width, height);
  else
    surface_ = lib_.cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                               static_cast<int>(height));
  const cairo_status_t status = lib_.cairo_surface_status(surface_);
  if (status != CAIRO_STATUS_SUCCESS) {
    lib_.cairo_surface_destroy(surface_);
    FailFor(status);
  }
  cr_ = lib_.cairo_create(surface_);
  lib_.cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
  lib_.cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  FillRect({0, 0, width, height}, page);
}

CairoCanvas::~CairoCanvas() {
  if (cr_) lib_.cairo_destroy(cr_);
  if (surface_) lib_.cairo_surface_destroy(surface_);
}

void CairoCanvas::SetPen(const Pen& pen) {
  SetColour(lib_, cr_, pen.colour);
  lib_.cairo_set_line_width(cr_, pen.width);
  lib_.cairo_set_dash(cr_, pen.dashes.data(), static_cast<int>(pen.dashes.size()), 0);
}

void CairoCanvas::FillRect(const Box& box, Rgb colour) {
  SetColour(lib_, cr_, colour);
  lib_.cairo_rectangle(cr_, box.left, box.top, box.width(), box.height());
  lib_.cairo_fill(cr_);
}

void CairoCanvas::DataRect(const Box& box, Rgb colour, std::string_view, std::string_view) {
  FillRect(box, colour);
}

void CairoCanvas::StrokeRect(const Box& box, const Pen& pen) {
  SetPen(pen);
  lib_.cairo_rectangle(cr_, box.left, box.top, box.width(), box.height());
  lib_.cairo_stroke(cr_);
}

void CairoCanvas::Polyline(std::span<const Point> points, const Pen& pen, std::string_view,
                           std::string_view) {
  if (points.empty()) return;
  SetPen(pen);
  lib_.cairo_move_to(cr_, points[0].x, points[0].y);
  for (const Point& p : points.subspan(1)) lib_.cairo_line_to(cr_, p.x, p.y);
  lib_.cairo_stroke(cr_);
}

void CairoCanvas::Dot(Point centre, double radius, Rgb colour) {
  SetColour(lib_, cr_, colour);
  lib_.cairo_new_sub_path(cr_);
  lib_.cairo_arc(cr_, centre.x, centre.y, radius, 0, 6.283185307179586);
  lib_.cairo_fill(cr_);
}

void CairoCanvas::Text(Point baseline, std::string_view text, const Font& font, Rgb colour,
                       Anchor anchor) {
  const std::string s(text);
  lib_.cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                              font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  lib_.cairo_set_font_size(cr_, font.size);
  double x = baseline.x;
  if (anchor != Anchor::kStart) {
    cairo_text_extents_t extents;
    lib_.cairo_text_extents(cr_, s.c_str(), &extents);
    x -= anchor == Anchor::kMiddle ? extents.x_advance / 2 : extents.x_advance;
  }
  SetColour(lib_, cr_, colour);
  lib_.cairo_move_to(cr_, x, baseline.y);
  lib_.cairo_show_text(cr_, s.c_str());
  lib_.cairo_new_path(cr_);
}

void CairoCanvas::BeginClip(const Box& box) {
  EndClip();
  lib_.cairo_save(cr_);
  lib_.cairo_rectangle(cr_, box.left, box.top, box.width(), box.height());
  lib_.cairo_clip(cr_);
  clipped_ = true;
}

void CairoCanvas::EndClip() {
  if (!clipped_) return;
  lib_.cairo_restore(cr_);
  clipped_ = false;
}

std::string CairoCanvas::Finish() {
  EndClip();
  cairo_status_t status = lib_.cairo_status(cr_);
  lib_.cairo_destroy(cr_);
  cr_ = nullptr;
  if (status == CAIRO_STATUS_SUCCESS) {
    lib_.cairo_surface_flush(surface_);
    if (kind_ == Kind::kPdf) lib_.cairo_surface_finish(surface_);
    status = lib_.cairo_surface_status(surface_);
  }
  if (status != CAIRO_STATUS_SUCCESS) FailFor(status);
  if (kind_ == Kind::kPng) bytes_ = PngOf(lib_, surface_);
  return std::move(bytes_);
}

}  // namespace lokr::pictures
