#pragma once
// The figures a tolerance trial records of one drawn design.

#include <array>
#include <string_view>

#include "engine/design_state.h"

namespace lokr {

enum class Figure { kUnityGain, kPhaseMargin, kLowGainMargin, kHighGainMargin, kLockIn, kDamping };
inline constexpr int kFigureCount = 6;

struct FigureInfo {
  Figure figure;
  std::string_view key;   // a name for machine-read output
  std::string_view unit;  // empty for a plain ratio
};
inline constexpr std::array<FigureInfo, kFigureCount> kFigureInfo = {{
    {Figure::kUnityGain, "unity_gain_hz", "Hz"},
    {Figure::kPhaseMargin, "phase_margin_deg", "deg"},
    {Figure::kLowGainMargin, "low_gain_margin_db", "dB"},
    {Figure::kHighGainMargin, "high_gain_margin_db", "dB"},
    {Figure::kLockIn, "lock_in_hz", "Hz"},
    {Figure::kDamping, "damping", ""},
}};

// Indexed by Figure.
using LoopFigures = std::array<float, kFigureCount>;
constexpr int Index(Figure f) { return static_cast<int>(f); }

// From the components and loop values: AnalyzeDesign, the unity-gain point by root
// search (FindUnityGain, which becomes FO and PMFO), the performance figures with the
// warnings taken as acknowledged (none is shown) and the high gain margin, searched
// afresh. Raises the numbered failure the analysis ends in.
LoopFigures AnalyzeLoopFigures(DesignState& ds);

}  // namespace lokr
