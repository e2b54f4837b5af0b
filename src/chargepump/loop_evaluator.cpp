#include "chargepump/loop_evaluator.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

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
constexpr std::size_t kFigureCounts[] = {5, 3, 2};  // indexed by FigureSet

bool Positive(double v) { return std::isfinite(v) && v > 0; }
bool FullPrecision(double v) { return std::isnormal(v) && v > 0; }

// What AnalyzeLoop requires of the quantities its searches take, as a yes or no.
bool SearchableLoop(const LoopParts& parts, int order, const Coefficients& A,
                    const TimeConstants& T) {
  return FullPrecision(A.A0) && FullPrecision(parts.Kphi * parts.Kvco / (parts.N * A.A0)) &&
         FullPrecision(T.T2) && FullPrecision(T.T1) && (order < 3 || FullPrecision(T.T3)) &&
         (order < 4 || FullPrecision(T.T4));
}

double GainMarginOrNaN(const std::optional<double>& gain_margin_db) {
  return gain_margin_db ? *gain_margin_db : std::numeric_limits<double>::quiet_NaN();
}

// The figures in LoopFigure's order, or failure 6 for one that is no number (a missing
// gain margin is NaN by design).
int Write(std::initializer_list<double> values, std::span<double> figures) {
  std::size_t k = 0;
  for (const double v : values) {
    if (std::isinf(v) || (std::isnan(v) && k != Index(LoopFigure::kGainMargin)))
      return error::kOverflow;
    figures[k++] = v;
  }
  return 0;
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
  return std::span(kFigures).first(kFigureCounts[static_cast<int>(set_)]);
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
      return Write({f.fc_hz, f.pm_deg}, figures);
    }
    if (set_ == FigureSet::kMargins) {
      const MarginFigures f = MarginFiguresOf(loop);
      return Write({f.fc_hz, f.pm_deg, GainMarginOrNaN(f.gain_margin_db)}, figures);
    }
    const LoopFigures f = LoopFiguresOf(loop);
    return Write(
        {f.fc_hz, f.pm_deg, GainMarginOrNaN(f.gain_margin_db), f.bandwidth_3db_hz, f.peaking_db},
        figures);
  } catch (const InputError&) {
    // Not reached with every value checked above; a refusal is still no figure.
    return error::kIllegalFunctionCall;
  }
}

}  // namespace lokr::chargepump
