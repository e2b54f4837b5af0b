#pragma once
// cairo, loaded the first time a PDF or PNG is drawn. The program links none of it, so
// its start-up, the terminal program and the SVG pictures never load cairo nor the X and
// font libraries it brings along.

#include <cairo-pdf.h>
#include <cairo.h>

namespace lokr::pictures {

// Every cairo function the pictures call.
// clang-format off
#define LOKR_CAIRO_FUNCTIONS(X) \
  X(cairo_arc) \
  X(cairo_clip) \
  X(cairo_create) \
  X(cairo_destroy) \
  X(cairo_fill) \
  X(cairo_image_surface_create) \
  X(cairo_image_surface_get_data) \
  X(cairo_image_surface_get_height) \
  X(cairo_image_surface_get_stride) \
  X(cairo_image_surface_get_width) \
  X(cairo_line_to) \
  X(cairo_move_to) \
  X(cairo_new_path) \
  X(cairo_new_sub_path) \
  X(cairo_pdf_surface_create_for_stream) \
  X(cairo_rectangle) \
  X(cairo_restore) \
  X(cairo_save) \
  X(cairo_select_font_face) \
  X(cairo_set_antialias) \
  X(cairo_set_dash) \
  X(cairo_set_font_size) \
  X(cairo_set_line_join) \
  X(cairo_set_line_width) \
  X(cairo_set_source_rgb) \
  X(cairo_show_text) \
  X(cairo_status) \
  X(cairo_stroke) \
  X(cairo_surface_destroy) \
  X(cairo_surface_finish) \
  X(cairo_surface_flush) \
  X(cairo_surface_status) \
  X(cairo_text_extents)
// clang-format on

struct CairoLibrary {
#define LOKR_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
  LOKR_CAIRO_FUNCTIONS(LOKR_CAIRO_POINTER)
#undef LOKR_CAIRO_POINTER
};

// The library, loaded once (libcairo.so.2); raises failure 5 when it or one of its
// functions cannot be found.
const CairoLibrary& Cairo();

}  // namespace lokr::pictures
