#include "engine/bode_sweep.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/checked_math.h"

namespace lokr {

namespace {

Real SweepStart(float decade) { return Checked(std::pow(Real{10}, Real{decade} - 3)); }
Real SweepStep(int i) {
  return Checked(std::pow(Real{10}, static_cast<Real>(i) / kBodePointsPerDecade));
}

// 10^(i/120) for i = 1 .. 500: the same for every decade, formed once.
const std::array<Real, kBodeSweepPoints + 1>& DecadeSteps() {
  static const std::array<Real, kBodeSweepPoints + 1> steps = [] {
    std::array<Real, kBodeSweepPoints + 1> s{};
    for (int i = 1; i <= kBodeSweepPoints; ++i) s[i] = SweepStep(i);
    return s;
  }();
  return steps;
}

// The sweep frequencies depend on D alone, so one table serves every sweep of the same
// decade. A point that does not fit a float ends the table; the sweep computes that
// point itself and fails there, just as without the table.
struct SweepGrid {
  bool built = false;
  float decade = 0;
  double pi = 0;
  int valid = 0;  // points 1..valid are held
  std::array<float, kBodeSweepPoints + 1> f{}, w{};
};

const SweepGrid& GridFor(const DesignState& ds, float decade) {
  thread_local SweepGrid grid;
  if (grid.built && grid.decade == decade && grid.pi == ds.PI) return grid;
  grid.built = true;
  grid.decade = decade;
  grid.pi = ds.PI;
  grid.valid = 0;
  try {
    const Real start = SweepStart(decade);
    const auto& steps = DecadeSteps();
    for (int i = 1; i <= kBodeSweepPoints; ++i) {
      grid.f[i] = Store(start * steps[i]);
      grid.w[i] = AngularFrequency(ds, grid.f[i]);
      grid.valid = i;
    }
  } catch (const Failure&) {
    // Left to the sweep, which raises it at its point.
  }
  return grid;
}

}  // namespace

float StartDecadeFor(float bwt) {
  if (!(bwt >= 1)) return 1;
  char digits[64];
  const int n = std::snprintf(digits, sizeof digits, "%.0f", std::floor(double{bwt}));
  return static_cast<float>(n);
}

float BodeSweepFrequency(float decade, int i) { return Store(SweepStart(decade) * SweepStep(i)); }

float AngularFrequency(const DesignState& ds, float f) { return Store(Real{f} * 2 * ds.PI); }

bool IsUnityGainPoint(const PointResponse& r) { return r.GOL > Lit(0.98f) && r.GOL < Lit(1.02f); }

void SweepBode(DesignState& ds, float decade, int closed_loop_times_n,
               const std::function<void(const BodePoint&)>& each, SweepPath path) {
  const SweepGrid& grid = GridFor(ds, decade);
  std::optional<SweepModel> model;
  for (int i = 1; i <= kBodeSweepPoints; ++i) {
    BodePoint p{i, 0, 0, {}};
    if (i <= grid.valid) {
      p.f = grid.f[i];
      p.w = grid.w[i];
    } else {
      p.f = BodeSweepFrequency(decade, i);
      p.w = AngularFrequency(ds, p.f);
    }
    // The analysis and the model's coefficients do not depend on the frequency, and the
    // sweep changes none of their inputs (only FO and PMFO): formed where the first
    // point forms them, they give every point the same values and fail at the same
    // place as AnalyzeDesign and EvaluateAtPoint at each point.
    if (!model) model.emplace(ds);
    p.r = path == SweepPath::kFast ? model->Evaluate(ds, p.f, p.w, closed_loop_times_n)
                                   : model->EvaluateReference(ds, p.f, p.w, closed_loop_times_n);
    if (IsUnityGainPoint(p.r)) {
      ds.FO = p.f;
      ds.PMFO = p.r.PHM;
    }
    if (each) each(p);
  }
}

}  // namespace lokr
