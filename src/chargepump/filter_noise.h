#pragma once
// The loop filter's own noise at the VCO's tuning input, with the pump node open (the pump
// is a current source): each resistor's thermal noise 4 k T R in series with it, and for
// the active forms the op-amp's input voltage and current noise. In a passive ladder each
// resistor's source drives the series loop it closes; the active forms' ideal op-amp holds
// its inverting input at ground. Double precision.

#include <array>
#include <complex>
#include <cstddef>

#include "chargepump/filter.h"

namespace lokr::chargepump {

inline constexpr double kBoltzmannJPerK = 1.380649e-23;

// The filter's noise terms in their order: its resistors, then en and in (active forms).
enum class FilterNoiseTerm { kR2, kR3, kR4, kEn, kIn };
inline constexpr std::size_t kMaxFilterNoiseTerms = 5;

struct FilterNoiseTerms {
  std::array<FilterNoiseTerm, kMaxFilterNoiseTerms> term{};
  std::size_t count = 0;
};

// The terms the filter has: R2 (and R3, R4 as its order has them), and en, in when active.
FilterNoiseTerms NoiseTermsOf(FilterKind kind);

// |H|^2 of each term at f_hz > 0, in the order of NoiseTermsOf: from a resistor's series
// noise voltage or en to the tuning voltage (V/V), or from in to it (ohms).
std::array<double, kMaxFilterNoiseTerms> FilterNoisePowerGains(const Filter& filter, double f_hz);

}  // namespace lokr::chargepump
