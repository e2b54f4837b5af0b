#pragma once
// Keys as the program sees them: a key text of one character (an ordinary key) or two
// (character 0 and a scan code: function keys, arrows, page keys). KeyCode packs the
// text into a 16-bit number: first character + 256 * second character.

#include <string>
#include <string_view>

#include "core/upper_case.h"

namespace lokr {

namespace key {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kF1 = 15104;
inline constexpr int kF2 = 15360;
inline constexpr int kF3 = 15616;
inline constexpr int kF4 = 15872;
inline constexpr int kF5 = 16128;
inline constexpr int kF6 = 16384;
inline constexpr int kF7 = 16640;
inline constexpr int kF8 = 16896;
inline constexpr int kF9 = 17152;
inline constexpr int kF10 = 17408;
inline constexpr int kHome = 18176;
inline constexpr int kUp = 18432;
inline constexpr int kPgUp = 18688;
inline constexpr int kLeft = 19200;
inline constexpr int kRight = 19712;
inline constexpr int kEnd = 20224;
inline constexpr int kDown = 20480;
inline constexpr int kPgDn = 20736;
inline constexpr int kInsert = 20992;
inline constexpr int kDelete = 21248;
inline constexpr int kShiftF1 = 21504;
}  // namespace key

inline int KeyCode(std::string_view text) {
  const int first = text.size() > 0 ? static_cast<unsigned char>(text[0]) : 0;
  const int second = text.size() > 1 ? static_cast<unsigned char>(text[1]) : 0;
  return first + 256 * second;
}

// The key text of a code: extended keys (low byte 0) as 0 + scan code.
inline std::string KeyText(int code) {
  const char lo = static_cast<char>(code & 0xFF);
  const char hi = static_cast<char>((code >> 8) & 0xFF);
  if (lo == 0) return std::string{'\0', hi};
  return std::string(1, lo);
}

// The key text upper-cased, as screens compare it when they are case-blind.
inline std::string UpperKey(const std::string& text) { return UpperAscii(text); }

}  // namespace lokr
