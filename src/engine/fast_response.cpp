#include "engine/fast_response.h"

#include <cmath>

#include "engine/bounded_double.h"

namespace lokr::fast {

using bounded::Bounded;
using bounded::Exact;
using bounded::StoreExact;
using bounded::StoreIfClear;

namespace {

// The long double model turns the phasor with PLEAD - PI, PI the double nearest pi; the
// fast path uses cos(x - pi) = -cos(x), sin(x - pi) = -sin(x) on PLEAD itself. The angles
// differ by pi - PI (1.2246E-16) and the rounding of PLEAD - PI in long double.
constexpr double kPhasorAngleBound = 1.2247e-16 + 0x1p-61;

// PLEAD as a difference of two arctangents carries the long double evaluation's error of
// both (each below pi/2, allowed four units of its last place) besides that of the
// difference.
constexpr double kLeadBound = 0x1p-58;

// 1/c rounded to double stands in for dividing by c: it is within one rounding of 1/c.
Bounded Reciprocal(double inverse) { return {inverse, bounded::Rounded(inverse)}; }
constexpr double kInverse1E17Value = 1 / double{1.0E17f};
constexpr Bounded kInverse1E17{kInverse1E17Value, kInverse1E17Value* bounded::kRounding};

// The filter's zero term and |D(jw)|, scaled as the long double model scales them.
LOKR_BOUNDED_INLINE bool TryFilterMagnitudes(const LoopCoefficients& c, double wd, float& nm,
                                             float& dm) {
  const Exact w2(wd * wd);
  const Exact wtz(wd * c.TZ);
  if (!StoreIfClear(bounded::Sqrt(wtz * wtz + Exact(1)), nm)) return false;
  float re, im, re2, im2;
  if (!StoreIfClear((w2 * Exact(c.A4) - Exact(c.A2)) * w2 + Exact(1), re)) return false;
  if (!StoreIfClear(Exact(re) * kInverse1E17, re)) return false;
  if (!StoreExact(double{re} * re, re2)) return false;
  if (!StoreIfClear((w2 * Exact(c.A3) - Exact(c.A1)) * Exact(wd), im)) return false;
  if (!StoreIfClear(Exact(im) * kInverse1E17, im)) return false;
  if (!StoreExact(double{im} * im, im2)) return false;
  const Bounded dm2 = Exact(double{re2} * 1.0E34f) + Exact(double{im2} * 1.0E34f);
  return StoreIfClear(bounded::Sqrt(dm2), dm);
}

// XD = f*(N-1)/(FR*N), not stored.
LOKR_BOUNDED_INLINE Bounded DividerExponent(const DesignState& ds, const FastTerms& t, float f) {
  return Exact(f) * (Exact(ds.N) - Exact(1)) * Reciprocal(t.inv_fr_n);
}

// The open-loop gain with its floor.
LOKR_BOUNDED_INLINE bool TryLoopGain(const DesignState& ds, double wd, float nm, float dm,
                                     Bounded xd, float& gol) {
  float xd_stored, ed, gu;
  if (!StoreIfClear(xd, xd_stored)) return false;
  if (!bounded::StoreNonNegativeIfClear(bounded::Exp(Exact(-double{xd_stored})), ed)) return false;
  // KO/(w DM) * K * NM in long double, formed as (KO K) NM / (w DM): the step that waits
  // on DM is one division. Each of the two steps allows a rounding in each precision
  // (2^-52 of the value), which also covers the long double formula's three roundings in
  // its own order (2^-62 of the value together).
  if (!StoreIfClear(Exact(double{ds.KO} * ds.K) * Exact(nm) / Exact(wd * dm), gu)) return false;
  const double gol_exact = double{gu} * ed;
  gol = 1.0E-18f;
  return !(gol_exact > double{1.0E-17f}) || StoreExact(gol_exact, gol);
}

// PHL, PLEAD and PHM as PhaseAtPoint forms them.
LOKR_BOUNDED_INLINE bool TryPhase(const DesignState& ds, const FastTerms& t, float f, double wd,
                                  Bounded xd, PhasePoint& out) {
  float phl, lead, phm;
  if (!StoreIfClear(bounded::Atan(Exact(f) * Reciprocal(t.inv_bv) + xd), phl)) return false;
  const double a = wd * ds.T2, b = wd * ds.T3;
  Bounded lead_b = bounded::Atan((Exact(a) - Exact(b)) / (Exact(1) + Exact(a) * Exact(b)));
  lead_b.e += kLeadBound;
  if (!StoreIfClear(lead_b, lead)) return false;
  if (!StoreIfClear((Exact(lead) - Exact(phl)) * Exact(ds.DegPerRad), phm)) return false;
  out = {phl, lead, phm};
  return true;
}

}  // namespace

FastTerms PrepareFastTerms(const DesignState& ds) {
  FastTerms t;
  // The phasor identity needs PI to be the double nearest pi; the lead's single arctangent
  // atan((a - b)/(1 + ab)) needs both time constants positive; a zero divisor fails every
  // point in long double.
  t.ko_ka = double{ds.KO} * ds.KA;
  t.fr_n = double{ds.FR} * ds.N;
  t.usable = ds.PI == kPi && ds.T2 > 0 && ds.T3 > 0 && t.fr_n != 0 && ds.BV != 0;
  if (!t.usable) return t;
  t.inv_fr_n = 1 / t.fr_n;
  t.inv_bv = 1 / double{ds.BV};
  return t;
}

bool TryEvaluateFast(const DesignState& ds, const LoopCoefficients& c, const FastTerms& t, float f,
                     float w, int closed_loop_times_n, FastPoint& out) {
  if (!t.usable || !(w > 0) || !(f > 0)) return false;
  const double wd = w;
  float nm, dm;
  if (!TryFilterMagnitudes(c, wd, nm, dm)) return false;

  // Divider exponent, once for the phase and the gain.
  const Bounded xd = DividerExponent(ds, t, f);

  // Phase.
  PhasePoint phase;
  if (!TryPhase(ds, t, f, wd, xd, phase)) return false;
  const float phl = phase.PHL, lead = phase.PLEAD, phm = phase.PHM;

  float flt;
  if (!StoreIfClear(Exact(t.ko_ka) * Exact(nm) / Exact(dm), flt)) return false;

  float gol;
  if (!TryLoopGain(ds, wd, nm, dm, xd, gol)) return false;

  // Error and closed-loop responses of the phasor GOL*e^(j(PLEAD - PI)).
  const bounded::BoundedSinCos sc = bounded::SinCos({lead, kPhasorAngleBound});
  const Exact g(gol);
  const Bounded re_1g = Exact(1) + g * -sc.cos;
  const Bounded im_1g = g * -sc.sin;
  float err, cl;
  if (!StoreIfClear(Exact(1) / bounded::Sqrt(re_1g * re_1g + im_1g * im_1g), err)) return false;
  const float scale = closed_loop_times_n == 1 ? ds.N : 1.0f;
  if (!StoreIfClear(Exact(double{scale} * gol) * Exact(err), cl)) return false;

  out.r = {gol, err, cl, flt, phm};
  out.PHL = phl;
  return true;
}

bool TryAngularFrequencyFast(const DesignState& ds, float f, float& w) {
  return StoreIfClear(Exact(double{f} * 2) * Exact(ds.PI), w);
}

bool TryOpenLoopMagnitudeFast(const DesignState& ds, const LoopCoefficients& c, const FastTerms& t,
                              float w, float fd, float& gol) {
  if (!t.usable || !(w > 0) || !(fd > 0)) return false;
  float nm, dm;
  return TryFilterMagnitudes(c, w, nm, dm) &&
         TryLoopGain(ds, w, nm, dm, DividerExponent(ds, t, fd), gol);
}

bool TryPhaseAtPointFast(const DesignState& ds, const FastTerms& t, float f, float w,
                         PhasePoint& out) {
  if (!t.usable || !(w > 0) || !(f > 0)) return false;
  return TryPhase(ds, t, f, w, DividerExponent(ds, t, f), out);
}

}  // namespace lokr::fast
