#pragma once
// Upper-casing as the program does it everywhere: the letters a to z only; every other
// byte, code page 437 letters included, stays as it is.

#include <string>
#include <string_view>

namespace lokr {

inline char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

}  // namespace lokr
