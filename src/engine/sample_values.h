#pragma once
// The sample values that F1 fills in while a value is typed, by entry field:
//   1 PM deg, 2 BW Hz, 3 KV Hz/V, 4 KD V/rad, 5 KA, 6 N, 7 BV Hz, 8 KO, 9 BO Hz, 10 FR Hz,
//   11 R2 ohms, 14 R1 ohms, 15 C1 F, 16 R2 ohms, 17 C2 F (12 and 13 have none).
// The command line takes them as the defaults of the same parameters.

#include <array>

namespace lokr {

inline constexpr std::array<float, 18> kSampleValues = {
    0,                                                                          // no field 0
    45,   1000, 5000000, 0.2f,  1,        100,  1000000,  100000, 1500, 50000,  // 1 .. 10
    1000, 0,    0,       12000, 3.9E-07f, 1000, 6.4E-08f,                       // 11 .. 17
};

// The sample value of a field, or 0 when the field has none.
constexpr float SampleValue(int field) {
  return field >= 0 && field < static_cast<int>(kSampleValues.size()) ? kSampleValues[field] : 0;
}

}  // namespace lokr
