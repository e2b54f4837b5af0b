#pragma once
// The charge-pump loop on the seam the analyses take (loop/figure_evaluator.h): its parts
// and its figures evaluated again with changed parts, in double precision. A change is
// applied as value * (1 + tolerance * deviation); with no changes an evaluation gives
// AnalyzeLoop's figures bit for bit (both take LoopFiguresOf).
//
//   const LoopEvaluator loop(parts, filter);
//   ToleranceResult r = RunToleranceAnalysis(loop.Parts(), loop, settings);
//
// A loop without a phase crossover above fc (every order-2 loop: its phase tends to -180
// deg and never reaches it; one of order 3 or 4 only when it is unstable) has no gain
// margin: the figure is NaN, which the statistics leave out, so the gain margin's count
// says how many trials had one and every other figure still counts them. A trial whose
// parts leave the loop undefined (a value not finite and above 0: failure 5), whose
// quantities fall outside double precision, or whose closed loop has no bounded peak
// (failure 6) gives its failure's number instead of figures.

#include <array>
#include <cstddef>
#include <span>

#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"
#include "loop/figure_evaluator.h"
#include "loop/part.h"

namespace lokr::chargepump {

// C1, C2, R2, C3, R3, C4, R4, Kphi, Kvco: the most a loop has.
inline constexpr std::size_t kMostLoopParts = 9;

// The figures of an evaluation, in their order.
enum class LoopFigure { kCrossover, kPhaseMargin, kGainMargin, kBandwidth, kPeaking };

// The first figures of LoopFigure's order.
enum class FigureSet {
  kLoop,       // all five: what a tolerance trial records
  kMargins,    // fc, PM and the gain margin, without the closed loop's searches
  kCrossover,  // fc and PM: what a standard-value candidate is ranked by
};

class LoopEvaluator final : public loop::FigureEvaluator {
 public:
  // The parts in order: every R and C of the filter (C1, C2, R2, then C3, R3 from order 3
  // and C4, R4 at order 4), then Kphi (the detector's gain) and Kvco. Throws InputError
  // for parts or a filter AnalyzeLoop refuses.
  LoopEvaluator(const LoopParts& parts, const Filter& filter, FigureSet set = FigureSet::kLoop);

  std::span<const loop::Part> Parts() const override {
    return std::span(parts_).first(part_count_);
  }
  std::span<const loop::FigureInfo> Figures() const override;
  int Evaluate(std::span<const loop::PartChange> changes, std::span<double> figures) const override;

 private:
  LoopParts loop_parts_;
  Filter filter_;
  FigureSet set_;
  std::array<loop::Part, kMostLoopParts> parts_{};
  std::size_t part_count_ = 0;
};

// The index of a figure in an evaluation's figures.
constexpr std::size_t Index(LoopFigure f) { return static_cast<std::size_t>(f); }

}  // namespace lokr::chargepump
