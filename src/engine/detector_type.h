#pragma once
// The six phase-detector kinds and the detector factor KL of the lock-in, tracking and
// pull-in ranges.

namespace lokr {

struct DetectorInfo {
  int type;
  double kl_times_pi;  // KL as a multiple of PI, or 0 for KL = 1
  bool kl_is_one;
};

inline constexpr DetectorInfo kDetectors[6] = {
    {1, 0, true}, {2, 0.5, false}, {3, 1, false}, {4, 0.5, false}, {5, 1, false}, {6, 2, false},
};

// Only the exact values 1.0 .. 6.0 choose a detector.
inline const DetectorInfo* FindDetector(float type) {
  for (const auto& d : kDetectors)
    if (type == static_cast<float>(d.type)) return &d;
  return nullptr;
}

}  // namespace lokr
