#pragma once
// What the charge-pump results page's F7 and F8 entries keep between visits: the noise
// sources (a source that is none is off) and the lock run, in the command line's units.
// Nothing is kept before the first entry is finished; then Enter takes each kept value.

#include <optional>

namespace lokr {

struct CpNoiseSettings {
  bool entered = false;
  std::optional<double> fom_dbc_hz, flicker_dbc_hz, reference_dbc_hz;
  std::optional<double> vco_dbc_hz, vco_offset_hz;
  std::optional<double> temperature_k, en_v_rt_hz, in_a_rt_hz;
  std::optional<double> mash_order;  // none: integer division
};

// The lock run's test value: a jump of the output by 10 MHz (F1 on F8's jump, and the run
// Tab shows from the Bode plot before F8 was asked).
inline constexpr double kCpLockTestJumpHz = 10e6;

struct CpLockSettings {
  bool entered = false;
  std::optional<double> jump_hz, tol_hz, duration_s;
};

}  // namespace lokr
