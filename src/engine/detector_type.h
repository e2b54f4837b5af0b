#pragma once
// The six phase-detector kinds: selection text, results heading and its column, and the
// detector factor KL of the lock-in, tracking and pull-in ranges.

#include <optional>
#include <string_view>

namespace lokr {

struct DetectorInfo {
  int type;
  std::string_view menu_text;
  std::string_view heading;
  int heading_column;
  double kl_times_pi;  // KL as a multiple of PI, or 0 for KL = 1
  bool kl_is_one;
};

inline constexpr DetectorInfo kDetectors[6] = {
    {1, "Analog (Sinewave)", " Analog Sinewave  Det ", 29, 0, true},
    {2, "Analog (Triangular)", " Analog Triangular  Det ", 28, 0.5, false},
    {3, "Analog (Sawtooth)", " Analog Sawtooth  Det ", 29, 1, false},
    {4, "EX-OR (Equiv Analog Sinewave)", " EX-OR Sequential P/F Det ", 27, 0.5, false},
    {5, "JK Master/Slave Flip Flop P/F", " JK M-S Flip Flop P/F Det ", 27, 1, false},
    {6, "Tri-State  Flip Flop P/F", " Tri-State P/F  Det ", 30, 2, false},
};

// Only the exact values 1.0 .. 6.0 choose a detector.
inline const DetectorInfo* FindDetector(float type) {
  for (const auto& d : kDetectors)
    if (type == static_cast<float>(d.type)) return &d;
  return nullptr;
}

}  // namespace lokr
