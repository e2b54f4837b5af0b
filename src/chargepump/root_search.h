#pragma once
// One-dimensional searches on a bracket, in double precision: Brent's root (inverse
// quadratic and secant steps inside a shrinking bracket, bisection where they stall) taken
// on to two adjacent doubles, and Brent's maximum (golden section with parabolic steps).

#include <cmath>
#include <limits>
#include <utility>

namespace lokr::chargepump {

// A root of f in [a, b], where f(a) and f(b) differ in sign (or one is 0): of the two
// adjacent doubles that bracket the sign change, the one with the smaller |f|.
template <typename F>
double BracketedRoot(F f, double a, double b) {
  double fa = f(a), fb = f(b);
  if (fa == 0) return a;
  if (fb == 0) return b;
  double c = a, fc = fa, d = b - a, e = d;
  constexpr double kEps = std::numeric_limits<double>::epsilon();
  for (int i = 0; i < 200; ++i) {
    if ((fb > 0) == (fc > 0)) {
      c = a, fc = fa;
      d = e = b - a;
    }
    if (std::abs(fc) < std::abs(fb)) {
      a = b, b = c, c = a;
      fa = fb, fb = fc, fc = fa;
    }
    const double tol = 2 * kEps * std::abs(b);
    const double m = 0.5 * (c - b);
    if (std::abs(m) <= tol || fb == 0) break;
    if (std::abs(e) >= tol && std::abs(fa) > std::abs(fb)) {
      double p, q;
      const double s = fb / fa;
      if (a == c) {
        p = 2 * m * s;
        q = 1 - s;
      } else {
        const double r = fb / fc, t = fa / fc;
        p = s * (2 * m * t * (t - r) - (b - a) * (r - 1));
        q = (t - 1) * (r - 1) * (s - 1);
      }
      if (p > 0)
        q = -q;
      else
        p = -p;
      if (2 * p < std::min(3 * m * q - std::abs(tol * q), std::abs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = e = m;
      }
    } else {
      d = e = m;
    }
    a = b, fa = fb;
    b += std::abs(d) > tol ? d : (m > 0 ? tol : -tol);
    fb = f(b);
  }
  if (fb == 0) return b;
  if ((fb > 0) == (fc > 0)) c = a, fc = fa;  // out of steps right after one
  // b and c bracket the sign change a few ulps apart: halve down to adjacent doubles.
  double lo = std::min(b, c), hi = std::max(b, c);
  double flo = lo == b ? fb : fc, fhi = lo == b ? fc : fb;
  while (std::nextafter(lo, hi) < hi) {
    const double mid = lo + 0.5 * (hi - lo);
    if (mid <= lo || mid >= hi) break;
    const double fm = f(mid);
    if (fm == 0) return mid;
    if ((fm > 0) == (flo > 0))
      lo = mid, flo = fm;
    else
      hi = mid, fhi = fm;
  }
  return std::abs(flo) <= std::abs(fhi) ? lo : hi;
}

// The x in [a, b] where f is largest, to about x_tolerance, for f with one maximum there.
// Returns {x, f(x)}.
template <typename F>
std::pair<double, double> BracketedMaximum(F f, double a, double b, double x_tolerance) {
  constexpr double kGolden = 0.3819660112501051;  // (3 - sqrt 5)/2
  double x = a + kGolden * (b - a), w = x, v = x;
  double fx = -f(x), fw = fx, fv = fx;
  double d = 0, e = 0;
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (a + b);
    const double tol = x_tolerance + 2 * std::numeric_limits<double>::epsilon() * std::abs(x);
    if (std::abs(x - m) <= 2 * tol - 0.5 * (b - a)) break;
    bool golden = true;
    if (std::abs(e) > tol) {
      double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0)
        p = -p;
      else
        q = -q;
      if (std::abs(p) < std::abs(0.5 * q * e) && p > q * (a - x) && p < q * (b - x)) {
        e = d;
        d = p / q;
        const double u = x + d;
        if (u - a < 2 * tol || b - u < 2 * tol) d = x < m ? tol : -tol;
        golden = false;
      }
    }
    if (golden) {
      e = (x < m ? b : a) - x;
      d = kGolden * e;
    }
    const double u = x + (std::abs(d) >= tol ? d : (d > 0 ? tol : -tol));
    const double fu = -f(u);
    if (fu <= fx) {
      (u < x ? b : a) = x;
      v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
    } else {
      (u < x ? a : b) = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw, w = u, fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu;
      }
    }
  }
  return {x, -fx};
}

}  // namespace lokr::chargepump
