#pragma once
// The bitmap-font text toolbox of the title screen: it registers the fonts of a font file,
// loads a set of them, selects one, sets a text colour and draws proportional text on the
// graphics screen. The file format is LOKR's own (data/FONTS.txt describes it). A file that
// cannot be opened, read or parsed holds no fonts, and text drawn without a font draws
// nothing; nothing here reports an error to the program.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_screen.h"

namespace lokr {

inline constexpr size_t kMaxFontFileBytes = 1 << 20;
inline constexpr int kMaxFontsInFile = 64;
inline constexpr int kMaxFontHeight = 64;
inline constexpr int kMaxGlyphWidth = 64;

struct FontGlyph {
  int advance = 0;      // pixels the pen moves right
  int width = 0;        // bitmap columns
  int left = 0;         // column 0's offset from the pen, pixels
  uint32_t offset = 0;  // of the glyph's rows in the font's bitmap
};

// One proportional font. Every glyph has `height` rows; the baseline lies below row
// `ascent` - 1. Rows are (width + 7) / 8 bytes, the leftmost pixel in the top bit.
struct BitmapFont {
  std::string name;
  int height = 0;
  int ascent = 0;
  int first_code = 0;
  int last_code = -1;
  std::vector<FontGlyph> glyphs;  // first_code .. last_code
  std::vector<uint8_t> bitmap;

  const FontGlyph* Glyph(uint8_t code) const;
  bool Pixel(const FontGlyph& glyph, int x, int y) const;
  int TextWidth(std::string_view text) const;
};

// Every font of a font file's bytes, or none when anything about the file is wrong.
std::vector<BitmapFont> ParseFontFile(std::string_view bytes);

// The CRC-32 of the file header (the common one of zip and PNG).
uint32_t FontFileCrc32(std::string_view bytes);

class FontToolbox {
 public:
  // Room for `registered` fonts from font files and `loaded` fonts in the loaded set.
  void FontLimits(int registered, int loaded);

  // Registers the fonts of the file `name` in `folder`, found regardless of case (an exact
  // match first); returns how many were registered.
  int AddFontFile(const std::filesystem::path& folder, const std::string& name);
  // The same for a file's bytes.
  int AddFontData(std::string_view bytes);

  // Loads registered fonts as the loaded fonts 1, 2, ...: `list` names them separated by
  // "/", each as "n" and the registered font's number ("n1 / n2 / n3"). An entry that
  // names no registered font leaves its loaded font empty. Returns how many were loaded.
  int LoadFontSet(std::string_view list);

  // Makes loaded font `number` current (none when it is empty or out of range).
  void UseFont(int number);
  void FontColour(int colour) { colour_ = colour & 15; }

  // Draws `text` in the current font and colour with the top left of its first glyph's
  // line at (x, y), through the screen's clip rectangle. Each character is also recorded
  // in the nearest text cell, so a terminal can show the text, unless `record_text` is
  // false (a drop shadow, whose cells its text fills). Returns the text's width.
  int DrawFontText(GraphicsScreen& screen, int x, int y, std::string_view text,
                   bool record_text = true);

  // Frees the registration table; fonts already loaded stay usable.
  void DropFontFile() { registered_.clear(); }

  int registered_count() const { return static_cast<int>(registered_.size()); }
  const BitmapFont* loaded_font(int number) const;

 private:
  using FontPtr = std::shared_ptr<const BitmapFont>;
  int max_registered_ = 16;
  int max_loaded_ = 16;
  std::vector<FontPtr> registered_;
  std::vector<FontPtr> loaded_;
  FontPtr current_;
  int colour_ = 15;
};

}  // namespace lokr
