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

}  // namespace lokr::deck
