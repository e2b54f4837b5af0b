#include "chargepump/passive_order4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chargepump/input_error.h"
#include "chargepump/second_order_dual.h"

namespace lokr::chargepump {
namespace {

// Coefficients in units of A0 and T2: a1 = A1/(A0 T2), a2 = A2/(A0 T2^2), a3 = A3/(A0 T2^3).
struct Normalised {
  double a1, a2, a3;
};

Normalised Normalise(const Coefficients& A, double T2) {
  return {A.A1 / (A.A0 * T2), A.A2 / (A.A0 * T2 * T2), A.A3 / (A.A0 * T2 * T2 * T2)};
}

// The family's closed form in units of A0 (capacitors) and T2/A0 (resistors), from
// u = C1 and w = C3 + C4. With S = C1 + C2 and the two-port beyond R3 written as
// V1 = P(s) V4 and I3 = s q(s) V4 (P = 1 + p1 s + p2 s^2, q = w + q1 s), the pump node
// gives A(s) = (S + s C1 T2) P(s) + (1 + s T2) q(s): p2 from A3, then p1 and q1 from A1
// and A2 (two linear equations with determinant C2).
template <typename Num>
struct Family {
  Num C2, q1, m, C3, C4, R3;

  Family(const Num& u, const Num& w, const Normalised& n) {
    C2 = 1.0 - u - w;
    const Num S = 1.0 - w;
    const Num p2 = n.a3 / u;
    const Num r1 = n.a1 - u - w;   // S p1 + q1
    const Num r2 = n.a2 - S * p2;  // C1 p1 + q1
    const Num p1 = (r1 - r2) / C2;
    q1 = (S * r2 - u * r1) / C2;
    // I3/V1 = s q / P = 1 / (R3 + 1 / (s C3 + 1 / (R4 + 1 / (s C4)))).
    m = q1 * p1 - p2 * w;
    C3 = q1 * q1 / m;
    C4 = w - C3;
    R3 = p2 / q1;
  }
};

bool Positive(double u, double w, const Family<double>& f) {
  return u > 0 && w > 0 && f.C2 > 0 && f.q1 > 0 && f.m > 0 && f.C4 > 1e-6 * w &&
         std::isfinite(f.C4);
}

// C4 where the parts are positive, else 0.
double C4At(double u, double w, const Normalised& n) {
  const Family<double> f(u, w, n);
  return Positive(u, w, f) ? f.C4 : 0;
}

Components Denormalise(double u, double w, const Normalised& n, double A0, double T2) {
  const Family<double> f(u, w, n);
  const double r = T2 / A0;
  Components c;
  c.C1 = u * A0;
  c.C2 = f.C2 * A0;
  c.C3 = f.C3 * A0;
  c.C4 = f.C4 * A0;
  c.R2 = r / f.C2;
  c.R3 = f.R3 * r;
  c.R4 = f.m / (f.q1 * f.C4) * r;
  return c;
}

struct Point {
  double x, y;  // ln u, ln w
  double c4;
};

// Order 3's parts for the poles T1 and T3 (its closed form, normalised): C1 and C3, where
// the largest C4 lies as T43 goes to 0.
Point Seed(const TimeConstants& T, const Normalised& n) {
  const double T2 = T.T2;
  const double b1 = (T.T1 + T.T3) / T2, b2 = T.T1 * T.T3 / (T2 * T2);
  const double C1 = b2 * (1 + std::sqrt(1 + (1 - b1) / b2));
  const double C3 = (-C1 * C1 + b1 * C1 - b2) / (C1 - b2);
  const bool usable = C1 > 0 && C3 > 0 && C1 + C3 < 1 && std::isfinite(C1 + C3);
  const double u = usable ? C1 : std::min(T.T1 / T2, 0.5);
  const double w = usable ? C3 : 0.1 * u;
  return {std::log(u), std::log(w), C4At(u, w, n)};
}

// The best point with positive parts on the nearest ring around the seed that has one.
std::optional<Point> FirstPositiveRing(const Point& seed, const Normalised& n) {
  if (seed.c4 > 0) return seed;
  constexpr double kStep = 0.05 * std::numbers::ln10;
  constexpr int kRings = 30;
  for (int r = 1; r <= kRings; ++r) {
    std::optional<Point> best;
    for (int i = -r; i <= r; ++i) {
      const int j_step = (i == -r || i == r) ? 1 : 2 * r;
      for (int j = -r; j <= r; j += j_step) {
        const Point p{seed.x + i * kStep, seed.y + j * kStep, 0};
        const double c4 = C4At(std::exp(p.x), std::exp(p.y), n);
        if (c4 > 0 && (!best || c4 > best->c4)) best = Point{p.x, p.y, c4};
      }
    }
    if (best) return best;
  }
  return std::nullopt;
}

// Damped Newton ascent of ln C4 in (ln u, ln w) from a point with positive parts; every
// accepted step keeps them positive and does not lower C4.
Point ClimbToLargestC4(Point p, const Normalised& n) {
  double damping = 1e-3;
  for (int step = 0; step < 200; ++step) {
    const Dual2 u = Dual2::ExpOfVariable(p.x, 0);
    const Dual2 w = Dual2::ExpOfVariable(p.y, 1);
    const Dual2 L = Log(Family<Dual2>(u, w, n).C4);
    const double log_c4 = std::log(p.c4);
    bool moved = false;
    double dx = 0, dy = 0;
    while (damping < 1e12) {
      const double hxx = L.dxx - damping, hyy = L.dyy - damping, hxy = L.dxy;
      const double det = hxx * hyy - hxy * hxy;
      if (hxx < 0 && det > 0) {
        dx = -(hyy * L.dx - hxy * L.dy) / det;
        dy = -(hxx * L.dy - hxy * L.dx) / det;
        const double longest = std::max(std::abs(dx), std::abs(dy));
        if (longest > 1) dx /= longest, dy /= longest;  // at most a factor e a step
        const double c4 = C4At(std::exp(p.x + dx), std::exp(p.y + dy), n);
        if (c4 > 0 && std::log(c4) >= log_c4 - 1e-13) {
          p = {p.x + dx, p.y + dy, c4};
          moved = true;
          break;
        }
      }
      damping = std::max(10 * damping, 1e-9);
    }
    if (!moved || std::max(std::abs(dx), std::abs(dy)) < 1e-10) break;
    damping /= 10;
  }
  return p;
}

}  // namespace

std::optional<Components> PassiveOrder4WithC1C2(const Coefficients& A, double T2, double C1,
                                                double C2) {
  const Normalised n = Normalise(A, T2);
  const double u = C1 / A.A0, w = (A.A0 - C1 - C2) / A.A0;
  if (C4At(u, w, n) <= 0) return std::nullopt;
  return Denormalise(u, w, n, A.A0, T2);
}

Components PassiveOrder4LargestC4(const Coefficients& A, const TimeConstants& T) {
  const Normalised n = Normalise(A, T.T2);
  const std::optional<Point> start = FirstPositiveRing(Seed(T, n), n);
  if (!start)
    throw InputError(
        "T43", "no positive passive order 4 components found for these targets; lower T43 or T31");
  const Point best = ClimbToLargestC4(*start, n);
  return Denormalise(std::exp(best.x), std::exp(best.y), n, A.A0, T.T2);
}

}  // namespace lokr::chargepump
