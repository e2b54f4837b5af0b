#pragma once
// A value carried with its gradient and Hessian in two variables through + - * / and ln:
// the fourth-order search takes exact derivatives of its closed form this way, not
// differences. Double precision.

#include <cmath>

namespace lokr::chargepump {

struct Dual2 {
  double v = 0;                      // value
  double dx = 0, dy = 0;             // gradient
  double dxx = 0, dxy = 0, dyy = 0;  // Hessian

  // e^x as variable number index (0 for x, 1 for y): its derivatives in x are all e^x.
  static Dual2 ExpOfVariable(double x, int index) {
    Dual2 d;
    d.v = std::exp(x);
    if (index == 0)
      d.dx = d.dxx = d.v;
    else
      d.dy = d.dyy = d.v;
    return d;
  }

  // f(a) from f(a.v), f'(a.v) and f''(a.v).
  static Dual2 Chain(const Dual2& a, double f, double f1, double f2) {
    return {f,
            f1 * a.dx,
            f1 * a.dy,
            f2 * a.dx * a.dx + f1 * a.dxx,
            f2 * a.dx * a.dy + f1 * a.dxy,
            f2 * a.dy * a.dy + f1 * a.dyy};
  }
};

inline Dual2 operator+(const Dual2& a, const Dual2& b) {
  return {a.v + b.v, a.dx + b.dx, a.dy + b.dy, a.dxx + b.dxx, a.dxy + b.dxy, a.dyy + b.dyy};
}
inline Dual2 operator-(const Dual2& a, const Dual2& b) {
  return {a.v - b.v, a.dx - b.dx, a.dy - b.dy, a.dxx - b.dxx, a.dxy - b.dxy, a.dyy - b.dyy};
}
inline Dual2 operator*(const Dual2& a, const Dual2& b) {
  return {a.v * b.v,
          a.dx * b.v + a.v * b.dx,
          a.dy * b.v + a.v * b.dy,
          a.dxx * b.v + 2 * a.dx * b.dx + a.v * b.dxx,
          a.dxy * b.v + a.dx * b.dy + a.dy * b.dx + a.v * b.dxy,
          a.dyy * b.v + 2 * a.dy * b.dy + a.v * b.dyy};
}
inline Dual2 Reciprocal(const Dual2& a) {
  const double r = 1 / a.v;
  return Dual2::Chain(a, r, -r * r, 2 * r * r * r);
}
inline Dual2 operator/(const Dual2& a, const Dual2& b) { return a * Reciprocal(b); }

inline Dual2 operator+(const Dual2& a, double b) {
  Dual2 r = a;
  r.v += b;
  return r;
}
inline Dual2 operator-(double a, const Dual2& b) {
  return {a - b.v, -b.dx, -b.dy, -b.dxx, -b.dxy, -b.dyy};
}
inline Dual2 operator-(const Dual2& a, double b) { return a + (-b); }
inline Dual2 operator*(double a, const Dual2& b) {
  return {a * b.v, a * b.dx, a * b.dy, a * b.dxx, a * b.dxy, a * b.dyy};
}
inline Dual2 operator/(double a, const Dual2& b) { return a * Reciprocal(b); }

inline Dual2 Log(const Dual2& a) {
  const double r = 1 / a.v;
  return Dual2::Chain(a, std::log(a.v), r, -r * r);
}

}  // namespace lokr::chargepump
