#include "chargepump/loop_evaluator.h"

#include <cmath>
#include <limits>

#include "chargepump/filter_coefficients.h"
#include "chargepump/input_error.h"
#include "chargepump/loop_figures.h"
#include "chargepump/open_loop.h"
#include "core/failure.h"

namespace lokr::chargepump {
namespace {

using loop::PartKind;

// A part of the loop: a component of the filter or a value of the loop around it.
struct LoopPart {
  const char* name;
  PartKind kind;
  int first_order;  // the lowest filter order that has it
  double Components::*component;
  double LoopParts::*loop_value;
};

constexpr LoopPart kLoopParts[kMostLoopParts] = {
    {"C1", PartKind::kCapacitor, 2, &Components::C1, nullptr},
    {"C2", PartKind::kCapacitor, 2, &Components::C2, nullptr},
    {"R2", PartKind::kResistor, 2, &Components::R2, nullptr},
    {"C3", PartKind::kCapacitor, 3, &Components::C3, nullptr},
    {"R3", PartKind::kResistor, 3, &Components::R3, nullptr},
    {"C4", PartKind::kCapacitor, 4, &Components::C4, nullptr},
    {"R4", PartKind::kResistor, 4, &Components::R4, nullptr},
    {"Kphi", PartKind::kDetectorGain, 0, nullptr, &LoopParts::Kphi},
    {"Kvco", PartKind::kVcoGain, 0, nullptr, &LoopParts::Kvco},
};

// Indexed by LoopFigure; the keys and units are those of `lokr cp analyze --json`.
constexpr loop::FigureInfo kFigures[] = {
    {"fc_hz", "Hz", "fc", loop::FigureRole::kCrossover},
    {"pm_deg", "deg", "PM", loop::FigureRole::kPhaseMargin},
    {"gain_margin_db", "dB", "gain margin"},
    {"bandwidth_3db_hz", "Hz", "-3 dB bandwidth"},
    {"peaking_db", "dB", "peaking"},
};
constexpr std::size_t kCrossoverFigureCount = 2;

bool Positive(double v) { return std::isfinite(v) && v > 0; }
bool FullPrecision(double v) { return std::isnormal(v) && v > 0; }

// What AnalyzeLoop requires of the quantities its searches take, as a yes or no.
bool SearchableLoop(const LoopParts& parts, int order, const Coefficients& A,
                    const TimeConstants& T) {
  return FullPrecision(A.A0) && FullPrecision(parts.Kphi * parts.Kvco / (parts.N * A.A0)) &&
         FullPrecision(T.T2) && FullPrecision(T.T1) && (order < 3 || FullPrecision(T.T3)) &&
         (order < 4 || FullPrecision(T.T4));
}

}  // namespace

LoopEvaluator::LoopEvaluator(const LoopParts& parts, const Filter& filter, FigureSet set)
    : loop_parts_(parts), filter_(filter), set_(set) {
  CheckLoopParts(parts);
  CheckFilter(filter);
  for (const LoopPart& p : kLoopParts) {
    if (p.first_order > filter.kind.order) continue;
    const double value = p.component ? filter.parts.*p.component : parts.*p.loop_value;
    parts_[part_count_++] = {p.name, p.kind, value};
  }
}

std::span<const loop::FigureInfo> LoopEvaluator::Figures() const {
  return std::span(kFigures).first(set_ == FigureSet::kLoop ? std::size(kFigures)
                                                            : kCrossoverFigureCount);
}

int LoopEvaluator::Evaluate(std::span<const loop::PartChange> changes,
                            std::span<double> figures) const {
  if ((!changes.empty() && changes.size() != part_count_) || figures.size() < Figures().size())
    return error::kIllegalFunctionCall;
  LoopParts parts = loop_parts_;
  Filter filter = filter_;
  // The parts the filter has come first in the table, so the k-th change is the k-th of
  // them until Kphi and Kvco, which every loop has.
  const std::size_t components = part_count_ - 2;
  for (std::size_t k = 0; k < changes.size(); ++k) {
    const loop::PartChange& c = changes[k];
    const double value = c.value * (1 + c.tolerance * c.deviation);
    if (!Positive(value)) return error::kIllegalFunctionCall;
    const LoopPart& p = kLoopParts[k < components ? k : k - components + kMostLoopParts - 2];
    (p.component ? filter.parts.*p.component : parts.*p.loop_value) = value;
  }
  try {
    const Coefficients A = RealisedCoefficients(filter);
    const TimeConstants T = RealisedTimeConstants(filter);
    if (!SearchableLoop(parts, filter.kind.order, A, T)) return error::kOverflow;
    const OpenLoop loop(parts, {A.A0, T});
    if (set_ == FigureSet::kCrossover) {
      const CrossoverFigures f = CrossoverFiguresOf(loop);
      if (!std::isfinite(f.fc_hz) || !std::isfinite(f.pm_deg)) return error::kOverflow;
      figures[Index(LoopFigure::kCrossover)] = f.fc_hz;
      figures[Index(LoopFigure::kPhaseMargin)] = f.pm_deg;
      return 0;
    }
    const LoopFigures f = LoopFiguresOf(loop);
    const double gain_margin =
        f.gain_margin_db ? *f.gain_margin_db : std::numeric_limits<double>::quiet_NaN();
    const double values[] = {f.fc_hz, f.pm_deg, gain_margin, f.bandwidth_3db_hz, f.peaking_db};
    for (std::size_t k = 0; k < std::size(values); ++k) {
      if (std::isinf(values[k]) || (std::isnan(values[k]) && k != Index(LoopFigure::kGainMargin)))
        return error::kOverflow;
      figures[k] = values[k];
    }
  } catch (const InputError&) {
    // Not reached with every value checked above; a refusal is still no figure.
    return error::kIllegalFunctionCall;
  }
  return 0;
}

}  // namespace lokr::chargepump
