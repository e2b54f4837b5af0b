#pragma once
// Numbers and texts as the decks of both loop families write them.

#include <charconv>
#include <string>
#include <string_view>

namespace lokr::deck {

// The shortest decimal that reads back to the same value, so ngspice simulates the
// numbers the design holds (a float's own digits for the active loop's floats).
template <typename T>
std::string Shortest(T value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// A line break or other control character would start a deck line of its own.
inline std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = ' ';
  }
  return line;
}

// The deck's end: an AC analysis from `from_hz` to `to_hz`, `points_per_decade` points a
// decade, printing v(out) in dB and degrees with `digits` digits.
template <typename T>
std::string AcAnalysisEnd(int points_per_decade, T from_hz, T to_hz, int digits) {
  return "\n.control\nset units=degrees\nset numdgt=" + std::to_string(digits) +
         "\nset nobreak\nac dec " + std::to_string(points_per_decade) + " " + Shortest(from_hz) +
         " " + Shortest(to_hz) + "\nprint vdb(out) vp(out)\nquit\n.endc\n.end\n";
}

}  // namespace lokr::deck
