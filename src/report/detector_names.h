#pragma once
// What the detector kinds are called: the detector menu's line of each, and the heading
// the results page and the report print for it, with its column.

#include <string_view>

#include "engine/detector_type.h"

namespace lokr {

struct DetectorNames {
  int type;
  std::string_view menu_text;
  std::string_view heading;
  int heading_column;  // 1-based, on the results page and in the report
};

inline constexpr DetectorNames kDetectorNames[6] = {
    {1, "Analog (Sinewave)", " Analog Sinewave  Det ", 29},
    {2, "Analog (Triangular)", " Analog Triangular  Det ", 28},
    {3, "Analog (Sawtooth)", " Analog Sawtooth  Det ", 29},
    {4, "EX-OR (Equiv Analog Sinewave)", " EX-OR Sequential P/F Det ", 27},
    {5, "JK Master/Slave Flip Flop P/F", " JK M-S Flip Flop P/F Det ", 27},
    {6, "Tri-State  Flip Flop P/F", " Tri-State P/F  Det ", 30},
};

// The names of the detector a type chooses (see FindDetector), or none.
inline const DetectorNames* FindDetectorNames(float type) {
  const DetectorInfo* d = FindDetector(type);
  return d ? &kDetectorNames[d->type - 1] : nullptr;
}

}  // namespace lokr
