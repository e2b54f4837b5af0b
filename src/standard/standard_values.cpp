#include "standard/standard_values.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/failure.h"
#include "engine/active_loop.h"
#include "engine/synthesis.h"
#include "standard/neighbours.h"
#include "standard/standard_search.h"

namespace lokr {
namespace {

// R2 keeps its value: the phase-margin step chose it.
constexpr std::string_view kKept[] = {"R2"};

StandardCandidate ActiveCandidate(const SeriesCandidate& c) {
  StandardCandidate out{static_cast<float>(c.values[0]), static_cast<float>(c.values[1]),
                        static_cast<float>(c.values[2]), static_cast<float>(c.values[3])};
  out.failure = c.failure;
  if (!c.failure) out.unity = {static_cast<float>(c.figures[0]), static_cast<float>(c.figures[1])};
  out.score = c.score;
  return out;
}

}  // namespace

StandardChoice ChooseStandardValues(const DesignState& design, const ESeries& series,
                                    bool snap_r2) {
  const ActiveComponentFigures components(design);
  std::array<loop::Part, kActiveComponents> parts{};
  std::copy(components.Parts().begin(), components.Parts().end(), parts.begin());
  if (snap_r2) {
    // The design's own failure comes first, as the search would raise it.
    double figures[2];
    if (const int failure = components.Evaluate({}, figures)) Fail(failure);
    DesignState snapped = design;
    snapped.R2 = NearestSeriesValue(series, design.R2);
    ComponentsFromTimeConstants(snapped);
    const float values[] = {snapped.R1, snapped.C1, snapped.R2, snapped.C2};
    for (std::size_t k = 0; k < parts.size(); ++k) parts[k].value = values[k];
  }
  const SeriesChoice found = ChooseStandardValues(parts, components, series, kKept);
  StandardChoice choice{&series,
                        static_cast<float>(parts[0].value),
                        static_cast<float>(parts[1].value),
                        static_cast<float>(parts[2].value),
                        static_cast<float>(parts[3].value),
                        {static_cast<float>(found.design[0]), static_cast<float>(found.design[1])},
                        {}};
  for (const SeriesCandidate& c : found.candidates) choice.candidates.push_back(ActiveCandidate(c));
  return choice;
}

void ApplyStandardValues(DesignState& ds, const StandardCandidate& candidate) {
  ds.R1 = candidate.R1;
  ds.C1 = candidate.C1;
  ds.R2 = candidate.R2;
  ds.C2 = candidate.C2;
  TimeConstantsFromComponents(ds);
}

}  // namespace lokr
