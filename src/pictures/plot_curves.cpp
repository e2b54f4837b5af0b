#include "pictures/plot_curves.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "engine/range_sweep.h"

namespace lokr::pictures {

namespace {
constexpr double kMaxDecades = 20;
}

BodeCurves ScreenBodeCurves(const DesignState& ds, float decade, int closed_loop_times_n) {
  DesignState copy = ds;
  BodeCurves curves{std::pow(10.0, double{decade} - 3), std::pow(10.0, double{decade} + 1), {}};
  curves.points.reserve(kBodeSweepPoints);
  SweepBode(copy, decade, closed_loop_times_n,
            [&](const BodePoint& p) { curves.points.push_back(p); });
  return curves;
}

BodeCurves RangeBodeCurves(const DesignState& ds, double from_hz, double to_hz,
                           int closed_loop_times_n) {
  if (!(from_hz > 0 && to_hz > from_hz && std::isfinite(to_hz))) Fail(error::kIllegalFunctionCall);
  const double decades = std::log10(to_hz / from_hz);
  if (!(decades <= kMaxDecades)) Fail(error::kIllegalFunctionCall);
  const int count = std::max(2, static_cast<int>(std::ceil(decades * kBodePointsPerDecade)) + 1);
  return {from_hz, to_hz, SweepRange(ds, from_hz, to_hz, count, closed_loop_times_n)};
}

std::vector<StepResponsePoint> StepCurves(const DesignState& ds) {
  std::vector<StepResponsePoint> points;
  points.reserve(kStepResponsePoints);
  for (int i = 1; i <= kStepResponsePoints; ++i) points.push_back(StepResponseAt(ds, i));
  return points;
}

}  // namespace lokr::pictures
