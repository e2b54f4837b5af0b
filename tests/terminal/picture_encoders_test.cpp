// The picture encoders read back by decoders of their own: the sixel stream by libsixel's
// decoder, the kitty commands reassembled, base64-decoded and read by libpng.

#include "platform/terminal/picture_encoders.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sixel.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/terminal/terminal_cells.h"

namespace lokr {
namespace {

// Every colour, in noise that hardly compresses.
std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> p(static_cast<size_t>(w * h));
  // The seed is fixed, so a given size yields the same picture on every run and a failure can be
  // repeated.
  uint32_t state = 12345;
  for (uint8_t& v : p) {
    state = state * 1103515245u + 12345u;
    // The shift binds tighter than the mask: bits 27 to 30 of the state become a value from 0 to
    // 15. The low bits of such a generator repeat after a few steps and would make a regular,
    // compressible pattern.
    v = static_cast<uint8_t>(state >> 27 & 15);
  }
  return p;
}

// The product is a double, so the result rounds instead of truncating: 170 gives 66.67 and thus
// 67, where integer division would give 66.
int Percent(uint8_t level) { return static_cast<int>(std::lround(level * 100.0 / 255.0)); }

TEST(SixelEncoder, ColourRegistersAreThePaletteInWholePercent) {
  const std::string sixel = EncodeSixel(Pattern(17, 13), 17, 13);
  std::map<int, std::array<int, 3>> registers;
  // Matches only definitions, register;2;red;green;blue, where 2 means RGB in percent. A bare "#7"
  // that selects a colour does not match.
  const std::regex definition("#([0-9]+);2;([0-9]+);([0-9]+);([0-9]+)");
  for (auto it = std::sregex_iterator(sixel.begin(), sixel.end(), definition);
       it != std::sregex_iterator(); ++it)
    registers[std::stoi((*it)[1])] = {std::stoi((*it)[2]), std::stoi((*it)[3]),
                                      std::stoi((*it)[4])};
  // Must hold before the loop, because operator[] below quietly inserts {0, 0, 0} for a register
  // that was not defined.
  ASSERT_EQ(registers.size(), 16u);
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    const Rgb& want = kPcPalette[static_cast<size_t>(c)];
    EXPECT_EQ(registers[c],
              (std::array<int, 3>{Percent(want.r), Percent(want.g), Percent(want.b)}));
  }
  // 0x55 and 0xAA are a third and two thirds: 33 and 67.
  EXPECT_EQ(registers[7], (std::array<int, 3>{67, 67, 67}));
  EXPECT_EQ(registers[8], (std::array<int, 3>{33, 33, 33}));
}

TEST(SixelEncoder, DecodesBackToThePicture) {
  const struct {
    int w, h;
    // At least one band (6 rows) high: libsixel puts a lower picture a band down. The
    // terminal's pictures are hundreds of rows high.
  } sizes[] = {{1, 6}, {17, 13}, {64, 7}, {640, 350}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    const std::vector<uint8_t> picture = Pattern(size.w, size.h);
    std::string sixel = EncodeSixel(picture, size.w, size.h);
    ASSERT_EQ(sixel.substr(0, 2), "\x1bP");
    ASSERT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
    // The search starts behind the opening Esc, so the next one found has to be that of the
    // closing pair.
    EXPECT_EQ(sixel.find('\x1b', 2), sixel.size() - 2);  // 7-bit, one image

    // The decoder allocates both buffers. With no allocator passed it uses malloc, hence the
    // std::free calls at the end.
    unsigned char *pixels = nullptr, *palette = nullptr;
    int w = 0, h = 0, colours = 0;
    ASSERT_EQ(sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                               static_cast<int>(sixel.size()), &pixels, &w, &h, &palette, &colours,
                               nullptr),
              SIXEL_OK);
    ASSERT_EQ(w, size.w);
    ASSERT_EQ(h, size.h);
    EXPECT_NE(sixel.find("\"1;1;" + std::to_string(size.w) + ";" + std::to_string(size.h) + "#"),
              std::string::npos);
    // Each decoded register is within the percent's rounding of its PC colour.
    auto near = [&](int reg, int c) {
      const Rgb& pc = kPcPalette[static_cast<size_t>(c)];
      // 85 is sent as 33 percent, which comes back as about 84, so an exact comparison would fail.
      return std::abs(palette[reg * 3] - pc.r) <= 2 && std::abs(palette[reg * 3 + 1] - pc.g) <= 2 &&
             std::abs(palette[reg * 3 + 2] - pc.b) <= 2;
    };
    // Counting gives one failure for a bad picture instead of one for each of up to 224000 pixels.
    int wrong = 0;
    for (size_t i = 0; i < picture.size(); ++i)
      if (!near(pixels[i], picture[i])) ++wrong;
    EXPECT_EQ(wrong, 0);
    std::free(pixels);
    std::free(palette);
  }
}

// Collects six bits per character and emits a byte whenever eight are there. "Zg==" gives 25 and
// 32, twelve bits in all: the upper eight are 'f' and the last four are left over. Skipped
// characters do not reset the count, so padding is harmless only at the very end of the text.
std::string FromBase64(const std::string& text) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else
      continue;  // padding
    bits = bits << 6 | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      // Bits already emitted stay in the accumulator above the new byte, so the mask is needed.
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

TEST(KittyEncoder, Base64OfTheStandardsVectors) {
  // Lengths 0 to 6 cover each remainder modulo three: one byte over ends in "==", two in "=", none
  // without padding.
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [in, out] : vectors) EXPECT_EQ(Base64(in), out);
}

TEST(KittyEncoder, ChunksReassembleToThePicture) {
  const struct { int w, h; } sizes[] = {{1, 1}, {3, 2}, {640, 350}, {1280, 960}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    const std::vector<uint8_t> picture = Pattern(size.w, size.h);
    const std::vector<std::string> commands = EncodeKitty(picture, size.w, size.h, {1, 3, 5});
    std::string data;
    for (size_t i = 0; i < commands.size(); ++i) {
      const std::string& c = commands[i];
      ASSERT_EQ(c.substr(0, 3), "\x1b_G");
      ASSERT_EQ(c.substr(c.size() - 2), "\x1b\\");
      const size_t semicolon = c.find(';');
      const std::string keys = c.substr(3, semicolon - 3);
      // Takes off the two closing bytes and everything up to the semicolon: a 13-byte command with
      // its semicolon at 6 leaves 13 - 2 - 6 - 1 = 4 characters.
      const std::string chunk = c.substr(semicolon + 1, c.size() - 2 - semicolon - 1);
      EXPECT_LE(chunk.size(), 4096u);
      EXPECT_EQ(chunk.size() % 4, 0u);
      const bool last = i + 1 == commands.size();
      const std::string more = last ? "m=0" : "m=1";
      // Only the first command describes the picture, with the {1, 3, 5} passed above as i, X and
      // Y. Later ones carry just the flag saying whether more follows.
      EXPECT_EQ(keys, i == 0 ? "a=T,f=100,q=2,C=1,i=1,X=3,Y=5," + more : more);
      data += chunk;
    }
    // Noise of four bits a pixel cannot shrink to one chunk at these sizes, so the continuation
    // commands really get tested.
    if (size.w >= 640) {
      EXPECT_GT(commands.size(), 1u);
    }

    const std::string png = FromBase64(data);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    EXPECT_EQ(static_cast<int>(image.width), size.w);
    EXPECT_EQ(static_cast<int>(image.height), size.h);
    // Set between the two read calls: libpng then converts whatever the file holds to three bytes
    // a pixel, and PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    int wrong = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
      const Rgb& want = kPcPalette[picture[i]];
      if (rgb[i * 3] != want.r || rgb[i * 3 + 1] != want.g || rgb[i * 3 + 2] != want.b) ++wrong;
    }
    EXPECT_EQ(wrong, 0);  // the 16 colours exactly
  }
}

TEST(KittyEncoder, DeleteAndAbandon) {
  EXPECT_EQ(KittyDelete(1), "\x1b_Ga=d,d=I,q=2,i=1\x1b\\");
  // An empty final chunk ends a transfer that was broken off, so the terminal does not wait for
  // the rest.
  EXPECT_EQ(KittyAbandon(), "\x1b_Gm=0;\x1b\\");
}

}  // namespace
}  // namespace lokr
