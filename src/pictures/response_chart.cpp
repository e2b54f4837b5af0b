#include "pictures/response_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/failure.h"

namespace lokr::pictures {

namespace {

constexpr double kMaxDecades = 20;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFloorDb = -1000;  // a zero gain, drawn far below the plot

double Db(double ratio) { return ratio > 0 ? 20 * std::log10(ratio) : kFloorDb; }

}  // namespace

BodeChart ResponseBodeChart(const loop::LoopResponse& loop, double from_hz, double to_hz) {
  if (!(from_hz > 0 && to_hz > from_hz && std::isfinite(to_hz))) Fail(error::kIllegalFunctionCall);
  const double decades = std::log10(to_hz / from_hz);
  if (!(decades <= kMaxDecades)) Fail(error::kIllegalFunctionCall);
  const int steps = std::max(1, static_cast<int>(std::ceil(decades * kResponsePointsPerDecade)));

  BodeChart chart{from_hz, to_hz, {}, {}, std::nullopt, {}, std::nullopt, {}, {}};
  ChartCurve error{"error", &ThemeLook::error, ChartAxis::kGainDb, {}};
  ChartCurve closed{"closed-loop", &ThemeLook::closed_loop, ChartAxis::kGainDb, {}};
  ChartCurve open{"open-loop", &ThemeLook::open_loop, ChartAxis::kGainDb, {}};
  ChartCurve margin{"phase-margin", &ThemeLook::phase, ChartAxis::kPhaseDeg, {}};
  double phase = 0;
  for (int i = 0; i <= steps; ++i) {
    const double f = i == steps ? to_hz : from_hz * std::pow(10.0, decades * i / steps);
    const loop::Complex g = loop.OpenLoop(f);
    double arg = std::arg(g);
    if (i == 0) {
      if (arg > 0) arg -= kTwoPi;
    } else {
      arg += kTwoPi * std::round((phase - arg) / kTwoPi);
    }
    phase = arg;
    chart.f_hz.push_back(f);
    error.values.push_back(Db(std::abs(loop::ErrorTransfer(g))));
    closed.values.push_back(Db(std::abs(loop::ClosedLoopTransfer(g))));
    open.values.push_back(Db(std::abs(g)));
    margin.values.push_back(180 + phase * 180 / std::numbers::pi);
  }
  chart.curves = {std::move(error), std::move(closed), std::move(open), std::move(margin)};
  chart.legend = {
      {&ThemeLook::open_loop, "Open loop |G|"},
      {&ThemeLook::closed_loop, "Closed loop"},
      {&ThemeLook::error, "Error 1/|1+G|"},
      {&ThemeLook::phase, "Phase margin (left axis)"},
  };
  return chart;
}

}  // namespace lokr::pictures
