// The lock simulations' inputs: a charge-pump loop of any filter kind with parts spread
// over many decades, any jump, pump currents, leakage, reset delay, rails, MASH order and
// tolerances, or an active-integrator loop with any detector and parts, each from a byte
// or two. A run is refused (chargepump::InputError) or ends
// with every figure and sample finite: no crash, no hang, no NaN or infinity. Runs are
// kept to at most 4000 detector cycles so that each input takes milliseconds.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "chargepump/input_error.h"
#include "lock/active_lock.h"
#include "lock/pump_lock.h"

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Next() { return i_ < size_ ? data_[i_++] : 0; }
  // 10^(low + (high - low) * byte / 255), and now and then a value no check should pass.
  double Decades(double low, double high) {
    const uint8_t b = Next();
    if (b == 255) return std::nan("");
    if (b == 254) return 0;
    if (b == 253) return -1;
    return std::pow(10.0, low + (high - low) * b / 252.0);
  }
  double Signed(double scale) { return (static_cast<int>(Next()) - 128) * scale; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t i_ = 0;
};

bool Finite(double v) { return std::isfinite(v); }

// Every figure and sample finite, the samples no more than asked.
void CheckResult(const lokr::lock::LockResult& r, int max_samples) {
  bool finite = Finite(r.phase_offset_s) && Finite(r.overshoot_hz) &&
                Finite(r.final_frequency_error_hz) && Finite(r.target_hz) && Finite(r.t_end_s) &&
                (!r.lock_time_s || Finite(*r.lock_time_s));
  for (const lokr::lock::LockSample& s : r.samples)
    finite = finite && Finite(s.t_s) && Finite(s.frequency_error_hz) && Finite(s.phase_error_deg) &&
             Finite(s.tuning_v);
  if (!finite || r.samples.size() > static_cast<size_t>(max_samples) + 1) __builtin_trap();
}

// The run's own values, either loop's.
template <typename Inputs>
void ReadRun(Bytes& b, double fout_hz, double fpfd_hz, Inputs& in) {
  in.from_hz = fout_hz * (1 + b.Signed(1e-3));
  in.to_hz = in.from_hz + b.Signed(1.0) * fpfd_hz * (b.Next() % 2 ? 1 : 0.37);
  in.criteria.tol_hz = b.Decades(0, 7);
  if (b.Next() % 2) in.criteria.tol_deg = b.Decades(-2, 3);
  in.duration_s = (1 + b.Next() * 15.7) / fpfd_hz;  // up to about 4000 cycles
  if (b.Next() % 2) in.event_tolerance_s = b.Decades(-19, -8);
  in.max_samples = 2 + b.Next();
}

void RunActiveLoop(Bytes& b) {
  lokr::lock::ActiveLockInputs in;
  lokr::lock::ActiveLoopValues& v = in.loop;
  v.R1 = b.Decades(2, 7), v.C1 = b.Decades(-11, -5), v.R2 = b.Decades(1, 6);
  v.C2 = b.Decades(-12, -6), v.KV = b.Decades(4, 10), v.KD = b.Decades(-3, 1);
  v.KA = b.Decades(-1, 2), v.N = std::round(b.Decades(0, 4)), v.BV = b.Decades(3, 8);
  v.KO = b.Decades(2, 6), v.BO = b.Decades(1, 5), v.FR = b.Decades(3, 8);
  v.detector = static_cast<lokr::lock::ActiveDetector>(b.Next() % 8);
  ReadRun(b, v.N * v.FR, v.FR, in);
  try {
    lokr::lock::CheckActiveLockInputs(in);
  } catch (const lokr::chargepump::InputError&) {
    return;
  }
  CheckResult(lokr::lock::SimulateActiveLock(in), in.max_samples);
}

void RunPumpLoop(Bytes& b) {
  namespace cp = lokr::chargepump;
  lokr::lock::PumpLockInputs in;
  const uint8_t kind = b.Next();
  in.filter.kind = {kind & 1 ? cp::FilterForm::kActive : cp::FilterForm::kPassive,
                    2 + (kind >> 1) % 3};
  cp::Components& c = in.filter.parts;
  c.C1 = b.Decades(-13, -7), c.C2 = b.Decades(-12, -6), c.R2 = b.Decades(1, 6);
  if (in.filter.kind.order >= 3) c.C3 = b.Decades(-13, -7), c.R3 = b.Decades(1, 6);
  if (in.filter.kind.order == 4) c.C4 = b.Decades(-13, -7), c.R4 = b.Decades(1, 6);
  in.parts = {b.Decades(-6, -1), b.Decades(5, 10), std::round(b.Decades(0, 5)), b.Decades(3, 9)};
  ReadRun(b, in.parts.N * in.parts.fpfd, in.parts.fpfd, in);
  in.iup = in.parts.Kphi * (1 + b.Signed(1e-3));
  in.idn = in.parts.Kphi * (1 + b.Signed(1e-3));
  in.leakage = b.Next() % 2 ? b.Decades(-12, -5) : 0;
  in.reset_delay_s = b.Next() % 2 ? b.Decades(-12, -6) : 0;
  in.mash_order = b.Next() % 6;
  if (b.Next() % 2) in.rails = lokr::lock::Rails{b.Signed(0.05), b.Signed(0.05)};
  if (b.Next() % 3 == 0) in.v_start = b.Signed(0.1);
  try {
    lokr::lock::CheckPumpLockInputs(in);
  } catch (const cp::InputError&) {
    return;
  }
  CheckResult(lokr::lock::SimulatePumpLock(in), in.max_samples);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes b(data, size);
  if (b.Next() % 2)
    RunActiveLoop(b);
  else
    RunPumpLoop(b);
  return 0;
}
