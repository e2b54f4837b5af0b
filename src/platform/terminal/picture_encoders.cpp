/*
 * Turns a page of PC colour numbers into terminal bytes along two independent paths. Each path
 * collects library output in a std::string through an append callback: libsixel delivers the
 * finished stream, while libpng delivers a picture that is then put into base64 and cut into
 * commands. Colours come from kPcPalette on both paths. Nothing is kept between calls, and a
 * reported library failure becomes a std::runtime_error once the library's objects are released.
 * The pixels must be width_px * height_px bytes, row after row without padding.
 */
#include "platform/terminal/picture_encoders.h"

#include <png.h>
#include <sixel.h>

#include <array>
#include <stdexcept>

#include "platform/terminal/terminal_cells.h"

namespace lokr {

namespace {

// A multiple of 4, so a cut never splits a base64 group of four characters.
constexpr size_t kKittyChunk = 4096;  // the protocol's largest chunk of base64

int AppendTo(char* data, int size, void* to) {
  static_cast<std::string*>(to)->append(data, static_cast<size_t>(size));
  return 0;
}

// The io pointer is the string handed to png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

}  // namespace

std::string EncodeSixel(const std::vector<uint8_t>& pixels, int width_px, int height_px) {
  std::string out;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&output, AppendTo, &out, nullptr)))
    throw std::runtime_error("sixel output");
  // From here on each exit has to release what was already created, since these are plain C
  // objects without destructors.
  if (SIXEL_FAILED(sixel_dither_new(&dither, 16, nullptr))) {
    sixel_output_unref(output);
    throw std::runtime_error("sixel palette");
  }
  // The palette as given, no quantising: libsixel writes each register in whole percent.
  std::array<unsigned char, 16 * 3> palette{};
  for (size_t c = 0; c < 16; ++c) {
    palette[c * 3] = kPcPalette[c].r;
    palette[c * 3 + 1] = kPcPalette[c].g;
    palette[c * 3 + 2] = kPcPalette[c].b;
  }
  sixel_dither_set_palette(dither, palette.data());
  // PAL8 means one byte per pixel, used directly as an index into the 16 entries above.
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  // With 0 the control introducers go out as two-byte Esc forms; single bytes above 127 would
  // clash with UTF-8.
  sixel_output_set_8bit_availability(output, 0);
  // The status is held back so that both objects are released before a failure throws.
  const SIXELSTATUS status = sixel_encode(const_cast<unsigned char*>(pixels.data()), width_px,
                                          height_px, 8, dither, output);
  sixel_dither_unref(dither);
  sixel_output_unref(output);
  if (SIXEL_FAILED(status)) throw std::runtime_error("sixel encoding");
  return out;
}

std::string EncodePalettePng(const std::vector<uint8_t>& pixels, int width_px, int height_px) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    // Also copes with png being null, so one call covers the failure of either creation.
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("png");
  }
  // Two pixels share a byte and an odd width rounds up: 5 pixels need 3 bytes. The vector is built
  // before setjmp so that a jump back does not skip its construction or destruction.
  std::vector<uint8_t> row((static_cast<size_t>(width_px) + 1) / 2);
  // libpng reports errors in the calls below by jumping back here, where the condition is then
  // true.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("png encoding");
  }
  png_set_write_fn(png, &out, AppendPng, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width_px), static_cast<png_uint_32>(height_px),
               4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> colours{};
  for (size_t c = 0; c < 16; ++c) colours[c] = {kPcPalette[c].r, kPcPalette[c].g, kPcPalette[c].b};
  png_set_PLTE(png, info, colours.data(), 16);
  // Palette pictures compress best unfiltered; the fastest level is small enough for a
  // page of flat colours and keeps a redraw quick.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  const uint8_t* from = pixels.data();
  for (int y = 0; y < height_px; ++y) {
    for (int x = 0; x < width_px; x += 2) {
      // The left pixel takes the high four bits: colours 1 and 14 give 0x1E. The missing partner
      // at the end of an odd row is 0.
      const uint8_t right = x + 1 < width_px ? from[x + 1] & 15 : 0;
      row[static_cast<size_t>(x / 2)] = static_cast<uint8_t>((from[x] & 15) << 4 | right);
    }
    png_write_row(png, row.data());
    from += width_px;
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 |
                       static_cast<uint8_t>(bytes[i + 1]) << 8 | static_cast<uint8_t>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One or two bytes remain and are padded to a full group: "M" gives "TQ==", "Ma" gives "TWE=".
  if (i < bytes.size()) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<std::string> EncodeKitty(const std::vector<uint8_t>& pixels, int width_px,
                                     int height_px, const KittyPlacement& placement) {
  const std::string data = Base64(EncodePalettePng(pixels, width_px, height_px));
  std::vector<std::string> commands;
  // The commands.empty() test guarantees at least one command. With 8192 characters the second
  // chunk is already marked last, so no empty one follows.
  for (size_t at = 0; at < data.size() || commands.empty(); at += kKittyChunk) {
    const bool last = at + kKittyChunk >= data.size();
    std::string c = "\x1b_G";
    // Only the first command describes the picture; the later ones carry just m and data. f=100
    // announces a PNG, which holds its own size.
    if (commands.empty())
      c += "a=T,f=100,q=2,C=1,i=" + std::to_string(placement.image_id) +
           ",X=" + std::to_string(placement.offset_x_px) +
           ",Y=" + std::to_string(placement.offset_y_px) + ",";
    c += last ? "m=0;" : "m=1;";
    c.append(data, at, kKittyChunk);
    c += "\x1b\\";
    commands.push_back(std::move(c));
  }
  return commands;
}

std::string KittyDelete(int image_id) {
  return "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(image_id) + "\x1b\\";
}

// An empty chunk with m=0 counts as the last one.
std::string KittyAbandon() { return "\x1b_Gm=0;\x1b\\"; }

}  // namespace lokr
