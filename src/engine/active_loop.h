#pragma once
// The active-integrator loop on the seam the analyses take (loop/figure_evaluator.h): its
// parts and its figures evaluated again with changed parts. Each evaluator holds a copy
// of the design; a change is applied as the tolerance trials have always applied it,
// Store(value * (1 + tolerance * deviation)) in long double, so a part's value that came
// from a float goes back to the same float.
//
//   const ActiveLoopFigures loop(ds);
//   ToleranceResult r = RunToleranceAnalysis(loop.Parts(), loop, settings);

#include <array>
#include <span>

#include "engine/design_state.h"
#include "engine/loop_figures.h"
#include "loop/figure_evaluator.h"
#include "loop/part.h"

namespace lokr {

// The parts a tolerance trial draws, in drawing order: R1, C1, R2, C2, KV, KD.
inline constexpr int kActiveLoopParts = 6;
// The components alone, as the standard-value search takes them: R1, C1, R2, C2.
inline constexpr int kActiveComponents = 4;

// The six figures of AnalyzeLoopFigures (Figure order).
class ActiveLoopFigures final : public loop::FigureEvaluator {
 public:
  explicit ActiveLoopFigures(const DesignState& design);

  std::span<const loop::Part> Parts() const override { return parts_; }
  std::span<const loop::FigureInfo> Figures() const override { return kFigureInfo; }
  int Evaluate(std::span<const loop::PartChange> changes, std::span<double> figures) const override;

 private:
  DesignState design_;
  std::array<loop::Part, kActiveLoopParts> parts_;
};

// The root-found FO and phase margin of the components, analysed as typed standard values
// are (TimeConstantsFromComponents, AnalyzeDesign, FindUnityGain).
class ActiveComponentFigures final : public loop::FigureEvaluator {
 public:
  explicit ActiveComponentFigures(const DesignState& design);

  std::span<const loop::Part> Parts() const override { return parts_; }
  std::span<const loop::FigureInfo> Figures() const override;
  int Evaluate(std::span<const loop::PartChange> changes, std::span<double> figures) const override;

 private:
  DesignState design_;
  std::array<loop::Part, kActiveComponents> parts_;
};

}  // namespace lokr
