#pragma once
// The loop model at one frequency: op-amp gain and pole, VCO modulation pole and the
// divider attenuation around the filter's time constants.

#include "engine/design_state.h"
#include "engine/fast_terms.h"

namespace lokr {

// |G(jw)| floored at 1.0E-18; sets ds.GOL. w in rad/s, fd in Hz (divider exponent).
float OpenLoopMagnitude(DesignState& ds, float w, float fd);

struct PhasePoint {
  float PHL;    // phase lost, rad
  float PLEAD;  // ideal filter lead, rad
  float PHM;    // phase margin, degrees
};
PhasePoint PhaseAtPoint(DesignState& ds, float f, float w);  // sets ds.PHL

struct PointResponse {
  float GOL;  // open-loop magnitude
  float ERR;  // 1/|1+G|
  float CL;   // M*|G/(1+G)|
  float FLT;  // KO*KA*NM/DM
  float PHM;  // phase margin, degrees
};
// One point of the Bode sweep; closed_loop_times_n is the LOKR.CFG setting (1 scales
// the closed loop by N, anything else by 1). Evaluated in double with error bounds where
// they prove every stored float equal to the long double evaluation's, in long double
// otherwise; the results, the fields set and the failures are those of
// EvaluateAtPointReference.
PointResponse EvaluateAtPoint(DesignState& ds, float f, float w, int closed_loop_times_n);
// The same point in long double throughout: the reference and the fallback.
PointResponse EvaluateAtPointReference(DesignState& ds, float f, float w, int closed_loop_times_n);

// The frequency-independent terms of the model: op-amp and VCO pole time constants,
// the zero's time constant and the coefficients of the filter's denominator
// D(s) = 1 + A1 s + A2 s^2 + A3 s^3 + A4 s^4.
struct LoopCoefficients {
  float TO, TV, TZ, A4, A3, A2, A1;
};
LoopCoefficients ComputeLoopCoefficients(const DesignState& ds);

// A whole Bode sweep at the cost of its frequency-dependent work only. Constructing it
// runs AnalyzeDesign and computes the coefficients, exactly as the first point of a
// sweep does; Evaluate then gives, bit for bit and with the same failures in the same
// order, what AnalyzeDesign followed by EvaluateAtPoint gives at every point (also the
// fields they set: GOL, PHL and those of AnalyzeDesign). Build it where the first point
// would be evaluated. Valid while the sweep changes no field but FO and PMFO.
//
//   SweepModel model(ds);
//   for (int i = 1; i <= 500; ++i) { ...; PointResponse r = model.Evaluate(ds, f, w, m); }
class SweepModel {
 public:
  explicit SweepModel(DesignState& ds);
  PointResponse Evaluate(DesignState& ds, float f, float w, int closed_loop_times_n) const;
  // The long double path alone (see EvaluateAtPointReference).
  PointResponse EvaluateReference(DesignState& ds, float f, float w, int closed_loop_times_n) const;
  const LoopCoefficients& coefficients() const { return coefficients_; }

 private:
  LoopCoefficients coefficients_;
  fast::FastTerms fast_;
};

}  // namespace lokr
