/*
 * Turns the bytes of a font file into immutable bitmap fonts and draws proportional text with
 * them. A file passes a size and type check, then header, checksum and directory checks, then a
 * check of each font block; one failure rejects the whole file. Accepted fonts go into a
 * registration table, from which LoadFontSet fills numbered slots and UseFont picks the one
 * DrawFontText uses. These stages share ownership of the fonts, so a loaded or current font
 * outlives the table it came from.
 */
#include "platform/font_toolbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "core/case_blind_path.h"

namespace lokr {

namespace {

// Layout of a font file (data/FONTS.txt); all integers little-endian.
constexpr char kMagic[4] = {'L', 'K', 'F', 'N'};
constexpr int kVersion = 1;
constexpr size_t kFileHeader = 16;
constexpr size_t kDirectoryEntry = 8;
// The name fills bytes 0 to 23 of this header and the numeric fields bytes 24 to 31.
constexpr size_t kFontHeader = 32;
constexpr size_t kGlyphEntry = 6;
constexpr size_t kNameBytes = 24;

// Reads integers from a byte range; every read is checked against the range, and a failed
// read sets `ok` to false and returns 0.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  uint32_t U8(size_t at) { return Get(at, 1); }
  uint32_t U16(size_t at) { return Get(at, 2); }
  uint32_t U32(size_t at) { return Get(at, 4); }
  // Two's complement by hand: 127 stays 127, 128 becomes -128 and 255 becomes -1.
  int S8(size_t at) {
    const uint32_t v = U8(at);
    return v < 128 ? static_cast<int>(v) : static_cast<int>(v) - 256;
  }
  std::string_view Slice(size_t at, size_t size) {
    // The size is compared with what remains after `at`, because at + size could wrap around for
    // large values.
    if (at > bytes_.size() || size > bytes_.size() - at) {
      ok_ = false;
      return {};
    }
    return bytes_.substr(at, size);
  }

 private:
  // Starts at the highest byte, so the bytes 34 12 (hex) give 0x1234. A failed Slice is empty,
  // which skips the loop and leaves 0.
  uint32_t Get(size_t at, size_t size) {
    const std::string_view s = Slice(at, size);
    uint32_t v = 0;
    for (size_t i = s.size(); i-- > 0;) v = (v << 8) | static_cast<uint8_t>(s[i]);
    return v;
  }
  std::string_view bytes_;
  // Stays false after the first failed read, so callers can do several reads and test once.
  bool ok_ = true;
};

// Expects exactly one font: header, glyph table, then bitmap, with no bytes left over. Every
// glyph's rows are proved to lie inside the bitmap here, so drawing can rely on the offsets.
std::optional<BitmapFont> ParseFont(std::string_view block) {
  ByteReader r(block);
  BitmapFont font;
  const std::string_view name = r.Slice(0, kNameBytes);
  // A name that fills all 24 bytes has no terminator; find then returns npos and min keeps the
  // full length.
  font.name.assign(name.substr(0, std::min(name.find('\0'), name.size())));
  font.height = static_cast<int>(r.U8(24));
  font.ascent = static_cast<int>(r.U8(25));
  font.first_code = static_cast<int>(r.U8(26));
  font.last_code = static_cast<int>(r.U8(27));
  const size_t bitmap_bytes = r.U16(28);
  const uint32_t reserved = r.U16(30);
  if (!r.ok() || reserved != 0) return std::nullopt;
  if (font.height < 1 || font.height > kMaxFontHeight || font.ascent > font.height ||
      font.first_code > font.last_code)
    return std::nullopt;
  // Codes 32 to 126 give 95 glyphs, so the bitmap starts at 32 + 95 * 6 = 602. Codes are single
  // bytes, which limits the count to 256.
  const size_t count = static_cast<size_t>(font.last_code - font.first_code + 1);
  const size_t bitmap_at = kFontHeader + count * kGlyphEntry;
  if (block.size() != bitmap_at + bitmap_bytes) return std::nullopt;
  font.glyphs.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = kFontHeader + i * kGlyphEntry;
    FontGlyph g;
    g.advance = static_cast<int>(r.U8(at));
    g.width = static_cast<int>(r.U8(at + 1));
    g.left = r.S8(at + 2);
    const uint32_t glyph_reserved = r.U8(at + 3);
    g.offset = r.U16(at + 4);
    // Rows are padded to whole bytes: a glyph 9 wide and 14 high takes 14 * 2 = 28 bytes. Testing
    // the offset first keeps the subtraction below from wrapping.
    const size_t rows_bytes = static_cast<size_t>(font.height) * ((g.width + 7) / 8);
    if (!r.ok() || glyph_reserved != 0 || g.width > kMaxGlyphWidth || g.offset > bitmap_bytes ||
        rows_bytes > bitmap_bytes - g.offset)
      return std::nullopt;
    font.glyphs.push_back(g);
  }
  const std::string_view bits = r.Slice(bitmap_at, bitmap_bytes);
  if (!r.ok()) return std::nullopt;
  font.bitmap.assign(bits.begin(), bits.end());
  return font;
}

// The bytes of a regular file of at most kMaxFontFileBytes, opened without following a
// symbolic link and without waiting on a device or a pipe; none on any failure.
std::optional<std::string> ReadSmallRegularFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> data;
  // The check is made on the open descriptor, not the path, so the file examined is the file read
  // even if the name is replaced meanwhile.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<uint64_t>(st.st_size) <= kMaxFontFileBytes) {
    data.emplace();
    std::array<char, 8192> buf;
    for (;;) {
      const ssize_t n = ::read(fd, buf.data(), buf.size());
      // A signal can interrupt a read before it delivers data; that is no failure, so the read is
      // repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || data->size() + static_cast<size_t>(n) > kMaxFontFileBytes) {
        data.reset();  // a read error, or a file that grew past the limit
        break;
      }
      if (n == 0) break;
      data->append(buf.data(), static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return data;
}

// Rounds toward minus infinity for positive b, where plain division rounds toward zero: -1 / 14
// gives -1, not 0, so positions just off the top or left don't land in the first cell.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// Null for a code outside the font's range; callers skip such characters.
const FontGlyph* BitmapFont::Glyph(uint8_t code) const {
  if (code < first_code || code > last_code) return nullptr;
  return &glyphs[static_cast<size_t>(code - first_code)];
}

bool BitmapFont::Pixel(const FontGlyph& glyph, int x, int y) const {
  if (x < 0 || x >= glyph.width || y < 0 || y >= height) return false;
  // For a glyph 12 wide the stride is 2, so pixel (10, 2) is in byte 2 * 2 + 1 = 5 of the glyph,
  // under mask 0x80 >> 2 = 0x20.
  const size_t stride = static_cast<size_t>((glyph.width + 7) / 8);
  const size_t at = glyph.offset + static_cast<size_t>(y) * stride + static_cast<size_t>(x / 8);
  return at < bitmap.size() && (bitmap[at] & (0x80 >> (x % 8)));
}

// Skips characters without a glyph just as DrawFontText does, so both arrive at the same width.
int BitmapFont::TextWidth(std::string_view text) const {
  int width = 0;
  for (char c : text)
    if (const FontGlyph* g = Glyph(static_cast<uint8_t>(c))) width += g->advance;
  return width;
}

uint32_t FontFileCrc32(std::string_view bytes) {
  // Built on the first call and kept; each entry is the effect of one byte value on the remainder,
  // so the loop below handles a byte per step instead of a bit.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::vector<BitmapFont> ParseFontFile(std::string_view bytes) {
  if (bytes.size() < kFileHeader || bytes.size() > kMaxFontFileBytes ||
      bytes.substr(0, 4) != std::string_view(kMagic, 4))
    return {};
  ByteReader r(bytes);
  const uint32_t version = r.U16(4);
  const size_t count = r.U16(6);
  const size_t length = r.U32(8);
  const uint32_t crc = r.U32(12);
  // The stored length must match the real one, which catches truncated files, and the checksum
  // covers everything after the 16-byte header.
  if (!r.ok() || version != kVersion || count < 1 || count > kMaxFontsInFile ||
      length != bytes.size() || crc != FontFileCrc32(bytes.substr(kFileHeader)))
    return {};
  // The fonts follow the directory one after another and end where the file ends.
  size_t expected = kFileHeader + count * kDirectoryEntry;
  std::vector<BitmapFont> fonts;
  for (size_t i = 0; i < count; ++i) {
    // With two fonts the first must start at 16 + 2 * 8 = 32, and the next where that one ends, so
    // blocks can neither overlap nor leave gaps.
    const size_t offset = r.U32(kFileHeader + i * kDirectoryEntry);
    const size_t size = r.U32(kFileHeader + i * kDirectoryEntry + 4);
    if (!r.ok() || offset != expected || offset > bytes.size() || size < kFontHeader ||
        size > bytes.size() - offset)
      return {};
    std::optional<BitmapFont> font = ParseFont(bytes.substr(offset, size));
    if (!font) return {};
    fonts.push_back(std::move(*font));
    expected = offset + size;
  }
  if (expected != bytes.size()) return {};
  return fonts;
}

void FontToolbox::FontLimits(int registered, int loaded) {
  // Limits apply to later calls only; fonts already registered or loaded are kept even if they
  // exceed a lower limit.
  max_registered_ = std::clamp(registered, 0, kMaxFontsInFile);
  max_loaded_ = std::clamp(loaded, 0, kMaxFontsInFile);
}

int FontToolbox::AddFontFile(const std::filesystem::path& folder, const std::string& name) {
  const auto path = FindCaseBlind(folder, name);
  if (!path) return 0;
  const auto bytes = ReadSmallRegularFile(*path);
  return bytes ? AddFontData(*bytes) : 0;
}

int FontToolbox::AddFontData(std::string_view bytes) {
  int added = 0;
  // When the table fills up, the remaining fonts of the file are dropped and the count covers
  // those that fitted.
  for (BitmapFont& f : ParseFontFile(bytes)) {
    if (static_cast<int>(registered_.size()) >= max_registered_) break;
    registered_.push_back(std::make_shared<const BitmapFont>(std::move(f)));
    ++added;
  }
  return added;
}

// Replaces the previous set and deselects the current font, so UseFont must follow before text is
// drawn. "n1 / x / n3" makes three slots with the second empty and returns 2; an empty list still
// makes one empty slot.
int FontToolbox::LoadFontSet(std::string_view list) {
  loaded_.clear();
  current_.reset();
  int count = 0;
  while (static_cast<int>(loaded_.size()) < max_loaded_) {
    const size_t slash = list.find('/');
    std::string_view item = list.substr(0, slash);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    FontPtr font;
    // At most three digits follow the letter, so the number can't exceed 999 or overflow.
    if (item.size() >= 2 && item.size() <= 4 && (item[0] == 'n' || item[0] == 'N')) {
      int number = 0;
      bool digits = true;
      for (char c : item.substr(1)) {
        digits = digits && c >= '0' && c <= '9';
        if (digits) number = number * 10 + (c - '0');
      }
      if (digits && number >= 1 && number <= registered_count()) font = registered_[number - 1];
    }
    if (font) ++count;
    loaded_.push_back(std::move(font));
    if (slash == std::string_view::npos) break;
    list.remove_prefix(slash + 1);
  }
  return count;
}

// The pointer is borrowed: once the registration is dropped, a later LoadFontSet may free the font
// behind it.
const BitmapFont* FontToolbox::loaded_font(int number) const {
  if (number < 1 || number > static_cast<int>(loaded_.size())) return nullptr;
  return loaded_[static_cast<size_t>(number - 1)].get();
}

void FontToolbox::UseFont(int number) {
  current_.reset();
  if (number >= 1 && number <= static_cast<int>(loaded_.size()))
    current_ = loaded_[static_cast<size_t>(number - 1)];
}

int FontToolbox::DrawFontText(GraphicsScreen& screen, int x, int y, std::string_view text,
                              bool record_text) {
  if (!current_) return 0;
  const BitmapFont& font = *current_;
  const GraphicsScreen::Rect clip = screen.clip();
  // The text cells the characters are recorded in: the row holding the line's middle, and
  // from the cell nearest the text's left edge one cell a character.
  const int64_t row = FloorDiv(int64_t{y} + font.height / 2, kCellHeight) + 1;
  const bool row_visible =
      int64_t{y} + font.height / 2 >= clip.y1 && int64_t{y} + font.height / 2 <= clip.y2;
  // Adding half a cell rounds to the nearest one: with cells 8 wide, x = 3 gives column 1 and x =
  // 5 column 2.
  int64_t column = FloorDiv(int64_t{x} + kCellWidth / 2, kCellWidth) + 1;
  // The pen is 64-bit, so a start near the int limit plus the advances can't overflow.
  int64_t pen = x;
  for (char c : text) {
    const uint8_t code = static_cast<uint8_t>(c);
    const FontGlyph* g = font.Glyph(code);
    // A character without a glyph moves neither the pen nor the text column.
    if (g == nullptr) continue;
    // Pixels beyond the screen are skipped before they are formed, so no coordinate
    // overflows whatever the position.
    const int64_t left = pen + g->left;
    if (left + g->width > 0 && left < kGraphicsWidth && int64_t{y} + font.height > 0 &&
        y < kGraphicsHeight) {
      for (int gy = 0; gy < font.height; ++gy)
        for (int gx = 0; gx < g->width; ++gx)
          if (font.Pixel(*g, gx, gy)) screen.SetPixel(static_cast<int>(left + gx), y + gy, colour_);
    }
    // A character is recorded only if its pen position and the line's middle row are inside the
    // clip rectangle, even when part of its pixels would show.
    if (record_text && row_visible && pen >= clip.x1 && pen <= clip.x2 && row >= 1 && row <= 25 &&
        column >= 1 && column <= 80)
      screen.MarkText(static_cast<int>(row), static_cast<int>(column), colour_, code);
    pen += g->advance;
    // Columns advance by one whatever the glyph's width, so the recorded text stays contiguous
    // though it may drift from the pixels.
    ++column;
  }
  return static_cast<int>(std::min<int64_t>(pen - x, INT32_MAX));
}

}  // namespace lokr
