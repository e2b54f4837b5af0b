#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <array>

#include "core/upper_case.h"
#include "platform/cp437.h"
#include "platform/key_code.h"

namespace lokr {

namespace {

constexpr char kEscByte = 0x1B;
// Longer sequences are not keys (or are garbage); they are dropped.
constexpr size_t kMaxSequence = 32;
// A terminal's late answer to a question (ESC _ ... or ESC ] ..., ended by ESC \ or BEL)
// is no key; one longer than this is dropped in parts.
constexpr size_t kMaxString = 4096;

constexpr int Extended(int scan_code) { return scan_code * 256; }

constexpr int kHome = Extended(71), kUp = Extended(72), kPgUp = Extended(73);
constexpr int kLeft = Extended(75), kRight = Extended(77), kEnd = Extended(79);
constexpr int kDown = Extended(80), kPgDn = Extended(81), kInsert = Extended(82);
constexpr int kDelete = Extended(83), kShiftTab = Extended(15);

// Modifier bits as xterm encodes them in a parameter (value - 1).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

int Modifiers(int parameter) {
  if (parameter < 2) return 0;
  int m = parameter - 1;
  if (m & kMeta) m |= kAlt;
  return m & (kShift | kAlt | kCtrl);
}

// F1..F10 with their PC scan codes; a held Alt counts before Ctrl before Shift.
int FunctionKey(int n, int modifiers) {
  if (modifiers & kAlt) return Extended(103 + n);
  if (modifiers & kCtrl) return Extended(93 + n);
  if (modifiers & kShift) return Extended(83 + n);
  return Extended(58 + n);
}

// Alt with a letter or digit: the PC sends the key's scan code alone.
int AltKey(char c) {
  static constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr int kFirst[] = {16, 30, 44};
  c = UpperAscii(c);
  for (int r = 0; r < 3; ++r) {
    const size_t at = kRows[r].find(c);
    if (at != std::string_view::npos) return Extended(kFirst[r] + static_cast<int>(at));
  }
  if (c >= '1' && c <= '9') return Extended(120 + (c - '1'));
  if (c == '0') return Extended(129);
  return 0;
}

int CursorKey(char final) {
  switch (final) {
    case 'A':
    case 'a':
      return kUp;
    case 'B':
    case 'b':
      return kDown;
    case 'C':
    case 'c':
      return kRight;
    case 'D':
    case 'd':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    default:
      return 0;
  }
}

// ESC [ n ~ and rxvt's ESC [ n $ / ^ / @ (shift, ctrl, both).
int TildeKey(int n, int modifiers) {
  switch (n) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kInsert;
    case 3:
      return kDelete;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPgUp;
    case 6:
      return kPgDn;
    default:
      break;
  }
  if (n >= 11 && n <= 15) return FunctionKey(n - 10, modifiers);
  if (n >= 17 && n <= 21) return FunctionKey(n - 11, modifiers);
  // rxvt and the Linux console send shifted F1..F10 as F11..F20.
  static constexpr std::array<int, 10> kShifted = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  const auto it = std::find(kShifted.begin(), kShifted.end(), n);
  if (it != kShifted.end())
    return FunctionKey(static_cast<int>(it - kShifted.begin()) + 1, modifiers | kShift);
  return 0;
}

struct Parameters {
  std::array<int, 4> value{};
  int count = 0;     // parameters seen (a lone final has none)
  bool odd = false;  // private markers or intermediates: a sequence that is no key
  size_t final_at = 0;
};

// Reads the parameters of a sequence from `start` up to its final byte. Returns false
// with final_at 0 when more bytes are needed, false with final_at set when the sequence
// breaks off at final_at (that byte is not part of it).
bool ReadParameters(std::string_view b, size_t start, Parameters& p) {
  bool digits = false;
  for (size_t i = start; i < b.size(); ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (i >= kMaxSequence) {
      p.final_at = i;
      return false;
    }
    if (c >= '0' && c <= '9') {
      if (p.count < static_cast<int>(p.value.size()))
        p.value[p.count] = std::min(p.value[p.count] * 10 + (c - '0'), 9999);
      digits = true;
    } else if (c == ';') {
      ++p.count;
      digits = false;
    } else if ((c >= 0x3A && c <= 0x3F) || (c >= 0x20 && c <= 0x2F)) {
      p.odd = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      if (digits) ++p.count;
      p.final_at = i;
      return true;
    } else {
      p.final_at = i;
      return false;
    }
  }
  return false;
}

DecodedKey DecodeCsi(std::string_view b) {
  if (b.size() < 3) return {};
  if (b[2] == '[') {  // Linux console: ESC [ [ A .. E are F1..F5
    if (b.size() < 4) return {};
    const char f = b[3];
    return {4, f >= 'A' && f <= 'E' ? FunctionKey(f - 'A' + 1, 0) : 0};
  }
  Parameters p;
  if (!ReadParameters(b, 2, p)) return {p.final_at, 0};
  const size_t length = p.final_at + 1;
  if (p.odd) return {length, 0};
  const char final = b[p.final_at];
  const int modifiers = p.count >= 2 ? Modifiers(p.value[1]) : 0;
  if (const int cursor = CursorKey(final)) return {length, cursor};
  switch (final) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return {length, FunctionKey(final - 'P' + 1, modifiers)};
    case 'Z':
      return {length, kShiftTab};
    case '~':
      return {length, TildeKey(p.value[0], modifiers)};
    case '$':
      return {length, TildeKey(p.value[0], modifiers | kShift)};
    case '^':
      return {length, TildeKey(p.value[0], modifiers | kCtrl)};
    case '@':
      return {length, TildeKey(p.value[0], modifiers | kShift | kCtrl)};
    default:
      return {length, 0};
  }
}

DecodedKey DecodeSs3(std::string_view b) {
  Parameters p;
  if (!ReadParameters(b, 2, p)) return {p.final_at, 0};
  const size_t length = p.final_at + 1;
  if (p.odd) return {length, 0};
  const char final = b[p.final_at];
  // ESC O 1 ; 2 P and the older ESC O 2 P both mean Shift-F1.
  const int modifiers = p.count >= 2 ? Modifiers(p.value[1]) : Modifiers(p.value[0]);
  if (const int cursor = CursorKey(final)) return {length, cursor};
  if (final >= 'P' && final <= 'S') return {length, FunctionKey(final - 'P' + 1, modifiers)};
  // The keypad in application mode.
  if (final == 'M') return {length, key::kEnter};
  if (final >= 'p' && final <= 'y') return {length, '0' + (final - 'p')};
  static constexpr std::string_view kKeypad = "jklmnoX";
  static constexpr std::string_view kKeypadChars = "*+,-./=";
  const size_t at = kKeypad.find(final);
  return {length, at != std::string_view::npos ? kKeypadChars[at] : 0};
}

DecodedKey DecodeString(std::string_view b) {
  // Only the first kMaxString bytes are looked at, so the result does not depend on how
  // the bytes were cut into reads.
  for (size_t i = 2; i < b.size() && i < kMaxString; ++i) {
    if (b[i] == '\a') return {i + 1, 0};
    if (b[i] == kEscByte) {
      if (i + 1 == b.size()) return {};
      return {b[i + 1] == '\\' ? i + 2 : i, 0};
    }
  }
  return {b.size() < kMaxString ? 0 : kMaxString, 0};
}

DecodedKey DecodeUtf8(std::string_view b) {
  const auto lead = static_cast<unsigned char>(b[0]);
  size_t length;
  char32_t c;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return {1, 0};
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= b.size()) return {};
    const auto next = static_cast<unsigned char>(b[i]);
    if ((next & 0xC0) != 0x80) return {i, 0};
    c = (c << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {length, 0};
  const int ch = Cp437FromUnicode(c);
  return {length, ch > 0 ? ch : 0};
}

}  // namespace

DecodedKey DecodeKey(std::string_view b) {
  if (b.empty()) return {};
  const auto c = static_cast<unsigned char>(b[0]);
  if (c == kEscByte) {
    if (b.size() < 2) return {};
    const char next = b[1];
    if (next == '[') return DecodeCsi(b);
    if (next == 'O') return DecodeSs3(b);
    if (next == '_' || next == ']') return DecodeString(b);
    // Alt with a key: xterm and most others send Esc first.
    if (next > ' ' && next < 0x7F) return {2, AltKey(next)};
    return {1, key::kEsc};  // Esc, then whatever follows as a key of its own
  }
  if (c == 0x7F || c == 0x08) return {1, key::kBackspace};
  if (c == '\r' || c == '\n') return {1, key::kEnter};
  if (c == 0) return {1, 0};
  if (c < 0x80) return {1, c};  // printable ASCII, Tab and the other control keys
  return DecodeUtf8(b);
}

void KeyDecoder::Feed(std::string_view bytes, Millis now) {
  if (bytes.empty()) return;
  Advance(now);
  pending_.append(bytes);
  last_byte_ = now;
  DecodePending();
}

void KeyDecoder::Advance(Millis now) {
  if (pending_.empty() || now < deadline()) return;
  // Only a lone Esc is a key; the start of a sequence or of a character is dropped.
  if (pending_.size() == 1 && pending_[0] == kEscByte) keys_.push_back(KeyText(key::kEsc));
  pending_.clear();
}

void KeyDecoder::DecodePending() {
  size_t at = 0;
  while (at < pending_.size()) {
    const DecodedKey k = DecodeKey(std::string_view(pending_).substr(at));
    if (k.length == 0) break;
    if (k.code != 0) keys_.push_back(KeyText(k.code));
    at += k.length;
  }
  pending_.erase(0, at);
}

std::vector<std::string> KeyDecoder::TakeKeys() {
  std::vector<std::string> keys;
  keys.swap(keys_);
  return keys;
}

}  // namespace lokr
