#include "engine/active_loop.h"

#include <algorithm>

#include "core/checked_math.h"
#include "core/failure.h"
#include "engine/performance.h"
#include "engine/synthesis.h"
#include "engine/unity_gain.h"

namespace lokr {
namespace {

using loop::PartKind;

struct ActivePart {
  const char* name;
  PartKind kind;
  float DesignState::*field;
};
// Drawing order; the components come first, so the standard search takes a prefix.
constexpr ActivePart kParts[kActiveLoopParts] = {
    {"R1", PartKind::kResistor, &DesignState::R1},
    {"C1", PartKind::kCapacitor, &DesignState::C1},
    {"R2", PartKind::kResistor, &DesignState::R2},
    {"C2", PartKind::kCapacitor, &DesignState::C2},
    {"KV", PartKind::kVcoGain, &DesignState::KV},
    {"KD", PartKind::kDetectorGain, &DesignState::KD},
};

constexpr loop::FigureInfo kComponentFigures[] = {
    {"unity_gain_hz", "Hz", "FO (root-found)", loop::FigureRole::kCrossover},
    {"phase_margin_deg", "deg", "Phase margin", loop::FigureRole::kPhaseMargin},
};

template <std::size_t n>
std::array<loop::Part, n> PartsOf(const DesignState& ds) {
  std::array<loop::Part, n> parts{};
  for (std::size_t k = 0; k < n; ++k)
    parts[k] = {kParts[k].name, kParts[k].kind, double{ds.*kParts[k].field}};
  return parts;
}

// The changes on the first changes.size() parts; nothing for none.
void ApplyChanges(DesignState& ds, std::span<const loop::PartChange> changes) {
  for (std::size_t k = 0; k < changes.size(); ++k) {
    const loop::PartChange& c = changes[k];
    ds.*kParts[k].field =
        Store(Real{static_cast<float>(c.value)} * (1 + Real{c.tolerance} * c.deviation));
  }
}

bool Fits(std::span<const loop::PartChange> changes, std::size_t parts, std::span<double> figures,
          std::size_t count) {
  return (changes.empty() || changes.size() == parts) && figures.size() >= count;
}

}  // namespace

ActiveLoopFigures::ActiveLoopFigures(const DesignState& design)
    : design_(design), parts_(PartsOf<kActiveLoopParts>(design)) {}

int ActiveLoopFigures::Evaluate(std::span<const loop::PartChange> changes,
                                std::span<double> figures) const {
  if (!Fits(changes, parts_.size(), figures, kFigureCount)) return error::kIllegalFunctionCall;
  DesignState ds = design_;
  try {
    ApplyChanges(ds, changes);
    const LoopFigures f = AnalyzeLoopFigures(ds);
    std::copy(f.begin(), f.end(), figures.begin());
  } catch (const Failure& f) {
    return f.number();
  }
  return 0;
}

ActiveComponentFigures::ActiveComponentFigures(const DesignState& design)
    : design_(design), parts_(PartsOf<kActiveComponents>(design)) {}

std::span<const loop::FigureInfo> ActiveComponentFigures::Figures() const {
  return kComponentFigures;
}

int ActiveComponentFigures::Evaluate(std::span<const loop::PartChange> changes,
                                     std::span<double> figures) const {
  if (!Fits(changes, parts_.size(), figures, std::size(kComponentFigures)))
    return error::kIllegalFunctionCall;
  DesignState ds = design_;
  try {
    ApplyChanges(ds, changes);
    TimeConstantsFromComponents(ds);
    AnalyzeDesign(ds);
    const UnityGainPoint unity = FindUnityGain(ds);
    figures[0] = unity.fo_hz;
    figures[1] = unity.pm_deg;
  } catch (const Failure& f) {
    return f.number();
  }
  return 0;
}

}  // namespace lokr
