#pragma once
// Random designs from the whole range the entry screens accept, with the start decades
// and closed-loop settings the plot runs them at; shared by the differential tests of
// the sweep and of the analysis.

#include <cmath>
#include <random>

#include "core/checked_math.h"
#include "core/failure.h"
#include "engine/bode_sweep.h"
#include "engine/design_state.h"
#include "engine/performance.h"
#include "engine/synthesis.h"

namespace lokr::testing {

class RandomDesigns {
 public:
  explicit RandomDesigns(unsigned seed) : rng_(seed) {}

  // A new design as the parameter entry stores it, synthesised with a chosen R2; or an
  // old design typed as components. One in ten draws its values from far outside
  // any sensible loop, where the sweep overflows and fails part of the way.
  DesignState Next() {
    DesignState ds;
    ResetDesignState(ds);
    wild_ = Uniform(0, 1) < 0.1;
    ds.KV = Store(Real{Decades(0, 9)} * 2 * ds.PI);
    ds.KD = Decades(-3, 2);
    ds.DetectorType = static_cast<float>(1 + static_cast<int>(Uniform(0, 6)) % 6);
    ds.KA = Decades(-2, 3);
    ds.N = Uniform(0, 1) < 0.1 ? 1.0f : Decades(0, 6);
    ds.BV = Decades(2, 9);
    ds.KO = Decades(2, 7);
    ds.BO = Decades(0, 6);
    ds.FR = Decades(1, 9);
    if (Uniform(0, 1) < 0.5) {
      ds.R1 = Decades(1, 8);
      ds.C1 = Decades(-13, -3);
      ds.R2 = Decades(1, 7);
      // C2 below C1 keeps T3 below T2, which the damping factor needs.
      ds.C2 = static_cast<float>(ds.C1 * std::pow(10.0, Uniform(-4, 0)));
      return ds;
    }
    ds.PM = static_cast<float>(Uniform(0.03, 89.97));
    ds.PMR = Store(Div(ds.PM, ds.DegPerRad));
    ds.BW = Decades(-2, 7);
    ds.BWT = ds.BW;
    ds.FO = ds.BW;
    ds.WC = Store(Real{ds.BW} * ds.PI * 2);
    try {
      SynthesizeLoop(ds);
      ds.R2 = Decades(1, 7);
      ComponentsFromTimeConstants(ds);
    } catch (const Failure&) {
      // The new-design chain would show the error; the components stay as they came.
    }
    return ds;
  }

  // The plot's own start decade, or one the arrow keys reach.
  float DecadeFor(const DesignState& ds) {
    if (Uniform(0, 1) < 0.5) return static_cast<float>(static_cast<int>(Uniform(-1, 10)));
    DesignState analysed = ds;
    try {
      AnalyzeDesign(analysed);
    } catch (const Failure&) {
      return 4;
    }
    return StartDecadeFor(analysed.BWT);
  }

  int ClosedLoopSetting() { return Uniform(0, 1) < 0.5 ? 0 : 1; }

 private:
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
  float Decades(double lo, double hi) {
    if (wild_) return static_cast<float>(std::pow(10.0, Uniform(-30, 30)));
    return static_cast<float>(std::pow(10.0, Uniform(lo, hi)));
  }

  std::mt19937_64 rng_;
  bool wild_ = false;
};

}  // namespace lokr::testing
