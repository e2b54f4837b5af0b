#pragma once
// The figures a tolerance trial records of one drawn design of the active loop.

#include <array>

#include "engine/design_state.h"
#include "loop/figure_evaluator.h"

namespace lokr {

enum class Figure { kUnityGain, kPhaseMargin, kLowGainMargin, kHighGainMargin, kLockIn, kDamping };
inline constexpr int kFigureCount = 6;

// Indexed by Figure.
inline constexpr std::array<loop::FigureInfo, kFigureCount> kFigureInfo = {{
    {"unity_gain_hz", "Hz", "FO (root-found)", loop::FigureRole::kCrossover},
    {"phase_margin_deg", "deg", "Phase margin", loop::FigureRole::kPhaseMargin},
    {"low_gain_margin_db", "dB", "Gain margin LO"},
    {"high_gain_margin_db", "dB", "Gain margin HI"},
    {"lock_in_hz", "Hz", "Lock-in range"},
    {"damping", "", "Damping factor"},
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
