#pragma once
// The IEC 60063 preferred-number series E6 to E192, one decade each, as the standard
// lists them. They are data, not 10^(i/n) rounded: E24 has 2.7, 3.0, 3.3, 3.6, 3.9, 4.3,
// 4.7 and 8.2 where the formula gives 2.6, 2.9, 3.2, 3.5, 3.8, 4.2, 4.6 and 8.3, and
// E192 has 9.20 where it gives 9.19.

#include <cstdint>
#include <span>
#include <string_view>

namespace lokr {

struct ESeries {
  std::string_view name;  // "E24"
  int digits;             // significant digits of a member: 2 (E6..E24) or 3 (E48..E192)
  std::span<const std::int16_t> mantissas;  // 10 .. 91 or 100 .. 988, ascending
};

// E6, E12, E24, E48, E96, E192, in this order (keys 1 to 6 choose them).
std::span<const ESeries> AllESeries();

// The series of a name such as "E24" or "e24"; nothing for any other text.
const ESeries* FindESeries(std::string_view name);

}  // namespace lokr
