#pragma once
// A charge-pump filter's transimpedance in partial fractions, advanced exactly over an
// interval of constant pump current. Double precision.
//
//   Z(s) = (1 + s T2) / (s A0 (1 + s T1)(1 + s T3)(1 + s T4)) = r0 / s + sum r_k / (s - p_k)
//
// with p_k = -1/T_k. Each term is one state: z0' = i, z_k' = p_k z_k + i, and the tuning
// voltage is v = r0 z0 + sum r_k z_k. Over an interval h of constant current i every state
// and its integral have closed forms in phi1(x) = (e^x - 1)/x and phi2(x) = (e^x - 1 - x)/x^2,
// x = p_k h, so the simulation takes no fixed time step. Poles closer than a part in 1e5
// are moved that far apart (the residues would cancel otherwise); the response then
// differs from the coincident one by about that part.

#include <array>

#include "chargepump/impedance.h"

namespace lokr::lock {

inline constexpr int kMaxPoles = 3;

struct ModalFilter {
  int poles = 0;                      // non-zero poles, 0 to 3
  double r0 = 0;                      // 1/A0, V/(A s)
  std::array<double, kMaxPoles> p{};  // 1/s, below 0
  std::array<double, kMaxPoles> r{};  // V/(A s)
};

struct FilterState {
  double z0 = 0;  // the charge integrated, C
  std::array<double, kMaxPoles> z{};
};

ModalFilter ModalFilterOf(const chargepump::FactoredImpedance& z);

// The tuning voltage of a state.
double Voltage(const ModalFilter& f, const FilterState& s);

// The state with the tuning voltage v at rest (no current, every pole's state 0).
FilterState RestingState(const ModalFilter& f, double v);

// The factors of one pole over an interval: phi1 and phi2 of x = p h.
struct PoleStep {
  double phi1, phi2;
};
PoleStep PoleStepOf(double p, double h);

// One interval of h seconds at current i: the state after it and the integral of the
// tuning voltage over it (V s).
struct Advance {
  FilterState state;
  double v_integral;
};
Advance AdvanceFilter(const ModalFilter& f, const FilterState& s, double i, double h);

// dv/dt of a state at current i.
double VoltageSlope(const ModalFilter& f, const FilterState& s, double i);

}  // namespace lokr::lock
