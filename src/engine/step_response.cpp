#include "engine/step_response.h"

#include "core/checked_math.h"

namespace lokr {

namespace {

// The hyperbolic functions take a double argument, held at 88.0296 above 88, and give
// a single.
double HyperbolicArgument(double v) { return v > 88 ? static_cast<double>(88.0296f) : v; }
float Sinh(double v) {
  v = HyperbolicArgument(v);
  return Store((Exp(v) - Exp(-v)) / 2);
}
float Cosh(double v) {
  v = HyperbolicArgument(v);
  return Store((Exp(v) + Exp(-v)) / 2);
}

}  // namespace

StepResponsePoint StepResponseAt(const DesignState& ds, int i) {
  const float wn = Store(Sqrt(Div(ds.K, ds.T1)));
  const float t = Store(Div(i - 1, Real{wn} * kStepPointsPerUnit));
  const Real df = ds.DF;
  const Real decay = Exp(-df * wn * t);
  float a, b;
  if (ds.DF < 1) {
    const float s = Store(Sqrt(1 - df * df));
    const Real arg = Real{s} * wn * t;
    a = Store(Div(1, s) * Sin(arg) * decay);
    b = Store((Cos(arg) - Div(df, s) * Sin(arg)) * decay);
  } else if (ds.DF > 1) {
    const float s = Store(Sqrt(df * df - 1));
    const double arg = static_cast<double>(Real{s} * wn * t);
    const float sh = Sinh(arg);
    a = Store(Div(1, s) * sh * decay);
    b = Store((Real{Cosh(arg)} - Div(df, s) * sh) * decay);
  } else {
    const Real wt = Real{wn} * t;
    a = Store(Exp(-wt) * wt);
    b = Store((1 - wt) * Exp(-wt));
  }
  return {Store(Real{a} * ds.DegPerRad), Store(Real{b} * ds.DegPerRad)};
}

}  // namespace lokr
