#include "dump_decoder.h"

#include <initializer_list>
#include <string_view>

namespace lokr::testing {

void DotMap::Set(int row, int column, bool on) {
  if (row >= rows()) dots_.resize(row + 1);
  auto& r = dots_[row];
  if (column >= static_cast<int>(r.size())) r.resize(column + 1, -1);
  const int8_t v = on ? 1 : 0;
  if (r[column] >= 0 && r[column] != v) ++conflicts_;
  r[column] = v;
}

int DotMap::At(int row, int column) const {
  if (row < 0 || row >= rows() || column < 0 || column >= columns(row)) return -1;
  return dots_[row][column];
}

namespace {

constexpr uint8_t kEsc = 27;

class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, std::string& error) : b_(bytes), error_(error) {}

  bool ok() const { return error_.empty(); }
  bool AtEnd() const { return pos_ >= b_.size(); }
  int Peek(size_t ahead = 0) const { return pos_ + ahead < b_.size() ? b_[pos_ + ahead] : -1; }
  int Next() {
    if (AtEnd()) {
      Fault("stream ends early");
      return 0;
    }
    return b_[pos_++];
  }
  void Expect(std::initializer_list<int> bytes, const char* what) {
    for (int want : bytes)
      if (ok() && Next() != want) Fault(std::string("expected ") + what);
  }
  void Expect(std::string_view text, const char* what) {
    for (char c : text)
      if (ok() && Next() != static_cast<uint8_t>(c)) Fault(std::string("expected ") + what);
  }
  // Decimal digits up to a terminator byte, which is consumed.
  std::string DigitsUntil(int terminator) {
    std::string digits;
    while (ok()) {
      const int c = Next();
      if (c == terminator) break;
      if (c < '0' || c > '9') Fault("expected a digit");
      digits.push_back(static_cast<char>(c));
    }
    return digits;
  }
  // The closing form feed, if any, must be the last byte.
  bool FormFeedThenEnd() {
    bool ff = false;
    if (Peek() == 12) {
      ff = true;
      ++pos_;
    }
    if (!AtEnd()) Fault("bytes after the end of the dump");
    return ff;
  }
  void Fault(std::string what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
  }

 private:
  std::span<const uint8_t> b_;
  std::string& error_;
  size_t pos_ = 0;
};

bool IsOneOf(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

// A column of `bytes` bytes, byte j's first dot `step * j` rows below the band's top.
void ColumnBytes(Reader& in, DotMap& dots, int top, int column, int bytes, int step) {
  for (int j = 0; j < bytes; ++j) {
    const int b = in.Next();
    for (int k = 0; k < 8; ++k) dots.Set(top + step * j + k, column, b & (0x80 >> k));
  }
}

void EightPin(Reader& in, DecodedDump& d, bool esc2) {
  in.Expect({kEsc, 'A', 8}, "ESC A 8");
  if (esc2) in.Expect({kEsc, '2'}, "ESC 2");
  for (int band = 0; in.ok() && in.Peek() == kEsc && IsOneOf(in.Peek(1), {'K', 'L', 'Y', 'Z'});
       ++band) {
    in.Next();
    d.modes.push_back(in.Next());
    const int n = in.Next();
    const int columns = n + 256 * in.Next();
    d.band_columns.push_back(columns);
    for (int c = 0; c < columns && in.ok(); ++c) ColumnBytes(in, d.dots, 8 * band, c, 1, 8);
    in.Expect({13, 10}, "CR LF after a band");
  }
  in.Expect({13, 10, kEsc, 'A', 12}, "CR LF ESC A 12");
  if (esc2) in.Expect({kEsc, '2'}, "ESC 2 at the end");
}

void TwentyFourPin(Reader& in, DecodedDump& d) {
  in.Expect({kEsc, 'A', 8}, "ESC A 8");
  for (int band = 0; in.ok() && in.Peek() == kEsc && in.Peek(1) == '*'; ++band) {
    in.Next();
    in.Next();
    d.modes.push_back(in.Next());
    const int n = in.Next();
    const int columns = n + 256 * in.Next();
    d.band_columns.push_back(columns);
    for (int c = 0; c < columns && in.ok(); ++c) ColumnBytes(in, d.dots, 24 * band, c, 3, 8);
    in.Expect({13, 10}, "CR LF after a band");
  }
  in.Expect({kEsc, '@'}, "ESC @");
}

void SixDotSteps(Reader& in, DecodedDump& d) {
  in.Expect({kEsc, 'L', '0', '7'}, "ESC L07");
  for (int band = 0; in.ok() && in.Peek() == kEsc && IsOneOf(in.Peek(1), {';', 29}); ++band) {
    in.Next();
    d.modes.push_back(in.Next());
    // The count is the digits of N, with one '0' in front of a short count; its width
    // is the one whose band of 4 * N bytes ends in CR LF.
    std::string count;
    for (size_t width = 2; width <= 4 && count.empty(); ++width) {
      std::string digits;
      for (size_t i = 0; i < width; ++i) {
        const int c = in.Peek(i);
        if (c < '0' || c > '9') break;
        digits.push_back(static_cast<char>(c));
      }
      if (digits.size() != width) break;
      const int n = std::stoi(digits);
      std::string expected = std::to_string(n);
      if (expected.size() < 4) expected.insert(0, 1, '0');
      if (expected != digits) continue;
      if (in.Peek(width + 4 * static_cast<size_t>(n)) == 13 &&
          in.Peek(width + 4 * static_cast<size_t>(n) + 1) == 10)
        count = digits;
    }
    if (count.empty()) in.Fault("expected a count");
    for (size_t i = 0; i < count.size(); ++i) in.Next();
    d.count_texts.push_back(count);
    const int columns = in.ok() ? std::stoi(count) : 0;
    d.band_columns.push_back(columns);
    for (int c = 0; c < columns && in.ok(); ++c) ColumnBytes(in, d.dots, 24 * band, c, 4, 6);
    in.Expect({13, 10}, "CR LF after a band");
  }
  in.Expect({kEsc, 26, 'I'}, "ESC 26 I");
}

void Raster(Reader& in, DecodedDump& d) {
  // ESC *t<dpi>R ESC *r0A, or ESC *r<width>S ESC *rA.
  in.Expect({kEsc, '*'}, "ESC *");
  const int group = in.Next();
  const int letter = group == 't' ? 'R' : 'S';
  if (group != 't' && group != 'r') in.Fault("expected ESC *t or ESC *r");
  d.start = std::string("\x1b*") + static_cast<char>(group) + in.DigitsUntil(letter) +
            static_cast<char>(letter);
  if (group == 't')
    in.Expect("\x1b*r0A", "ESC *r0A");
  else
    in.Expect("\x1b*rA", "ESC *rA");
  d.start += group == 't' ? "\x1b*r0A" : "\x1b*rA";
  for (; in.ok() && in.Peek() == kEsc && in.Peek(1) == '*' && in.Peek(2) == 'b'; ++d.raster_rows) {
    in.Expect("\x1b*b", "ESC *b");
    const std::string digits = in.DigitsUntil('W');
    const int bytes = in.ok() ? std::stoi(digits) : 0;
    d.band_columns.push_back(bytes);
    for (int t = 0; t < bytes && in.ok(); ++t) {
      const int b = in.Next();
      for (int k = 0; k < 8; ++k) d.dots.Set(d.raster_rows, 8 * t + k, b & (0x80 >> k));
    }
  }
  in.Expect("\x1b*rB", "ESC *rB");
}

}  // namespace

DecodedDump DecodeDump(DumpFormat format, std::span<const uint8_t> bytes) {
  DecodedDump d;
  Reader in(bytes, d.error);
  switch (format) {
    case DumpFormat::kEightPin:
      EightPin(in, d, false);
      break;
    case DumpFormat::kEightPinEsc2:
      EightPin(in, d, true);
      break;
    case DumpFormat::kTwentyFourPin:
      TwentyFourPin(in, d);
      break;
    case DumpFormat::kSixDotSteps:
      SixDotSteps(in, d);
      break;
    case DumpFormat::kRaster:
      Raster(in, d);
      break;
  }
  if (in.ok()) d.form_feed = in.FormFeedThenEnd();
  return d;
}

}  // namespace lokr::testing
