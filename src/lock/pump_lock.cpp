#include "lock/pump_lock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "chargepump/impedance.h"
#include "chargepump/input_checks.h"
#include "chargepump/input_error.h"
#include "lock/divider_sequence.h"
#include "lock/frequency_jump.h"
#include "lock/modal_filter.h"

namespace lokr::lock {

namespace {

using chargepump::InputError;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

void RequireFinite(const char* name, double v) {
  if (!std::isfinite(v)) throw InputError(name, "must be a finite number");
}

// The VCO's tuning input and its frequency; the integral of its frequency over an interval
// of the filter's exact response, the rails splitting it where v crosses one.
class Vco {
 public:
  Vco(const ModalFilter& f, double kvco, double f_lock, double v_lock, std::optional<Rails> rails,
      double tolerance_s)
      : f_(f), kvco_(kvco), f_lock_(f_lock), v_lock_(v_lock), tolerance_s_(tolerance_s) {
    if (rails) {
      v_min_ = rails->v_min;
      v_max_ = rails->v_max;
    }
  }

  double Frequency(double v) const {
    return f_lock_ + kvco_ * (std::clamp(v, v_min_, v_max_) - v_lock_);
  }

  struct Step {
    FilterState state;
    double v_end;
    double cycles;  // VCO cycles over the interval
  };

  Step Advance(const FilterState& s, double v_start, double i, double h) const {
    const lock::Advance a = AdvanceFilter(f_, s, i, h);
    const double v_end = Voltage(f_, a.state);
    Step step{a.state, v_end, 0};
    if (Inside(v_start) && Inside(v_end)) {
      step.cycles = Linear(h, a.v_integral);
      return step;
    }
    step.cycles = RailedCycles(s, v_start, v_end, i, h, a.v_integral);
    return step;
  }

 private:
  bool Inside(double v) const { return v >= v_min_ && v <= v_max_; }
  double Linear(double h, double v_integral) const {
    return f_lock_ * h + kvco_ * (v_integral - v_lock_ * h);
  }

  // Where v crosses `rail` inside (0, h), by bisection on the exact response.
  double Crossing(const FilterState& s, double v_start, double i, double h, double rail) const {
    double lo = 0, hi = h;
    const bool rising = v_start < rail;
    for (int k = 0; k < 200 && hi - lo > tolerance_s_; ++k) {
      const double mid = 0.5 * (lo + hi);
      const double v = Voltage(f_, AdvanceFilter(f_, s, i, mid).state);
      ((v < rail) == rising ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  }

  // The interval in pieces between the rails' crossings (found from its ends: v crossing
  // a rail and coming back within one interval is not seen), each piece at the rail's
  // frequency or the linear one.
  double RailedCycles(const FilterState& s, double v_start, double v_end, double i, double h,
                      double v_integral) const {
    std::array<double, 4> cuts{0, h, h, h};
    int n = 1;
    for (const double rail : {v_min_, v_max_})
      if ((v_start - rail) * (v_end - rail) < 0) cuts[n++] = Crossing(s, v_start, i, h, rail);
    if (n == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
    cuts[n] = h;
    double cycles = 0;
    double integral_before = 0;  // of v over [0, cuts[k]]
    for (int k = 0; k < n; ++k) {
      const double a = cuts[k], b = cuts[k + 1];
      const lock::Advance to_b = AdvanceFilter(f_, s, i, b);
      const double integral_b = k + 1 == n ? v_integral : to_b.v_integral;
      const double v_mid = Voltage(f_, AdvanceFilter(f_, s, i, 0.5 * (a + b)).state);
      cycles +=
          Inside(v_mid) ? Linear(b - a, integral_b - integral_before) : Frequency(v_mid) * (b - a);
      integral_before = integral_b;
    }
    return cycles;
  }

  const ModalFilter& f_;
  double kvco_, f_lock_, v_lock_;
  double v_min_ = -kInfinity, v_max_ = kInfinity;
  double tolerance_s_;
};

class PumpLoopRun {
 public:
  PumpLoopRun(const PumpLockInputs& in, const JumpPlan& plan, const ModalFilter& filter,
              double v_lock)
      : in_(in),
        filter_(filter),
        vco_(filter_, in.parts.Kvco, in.from_hz, v_lock, in.rails, in.event_tolerance_s),
        divider_(plan.n_to, in.mash_order),
        period_s_(1 / plan.fpfd_to),
        tracker_(Setup(in, plan, divider_.MeanRatio() * plan.fpfd_to),
                 vco_.Frequency(in.v_start.value_or(v_lock)) - divider_.MeanRatio() * plan.fpfd_to,
                 in.v_start.value_or(v_lock)) {
    x_ = RestingState(filter_, in.v_start.value_or(v_lock));
    v_ = Voltage(filter_, x_);
    ratio_ = divider_.Next();
    reset_at_ = in.reset_delay_s;
  }

  LockResult Run(const std::stop_token& stop) {
    const double duration = in_.duration_s;
    const std::int64_t event_limit =
        static_cast<std::int64_t>(16 * std::ceil(duration / period_s_)) + 4096;
    RunEnd end = RunEnd::kDuration;
    while (t_ < duration) {
      if (events_ % kStopCheckEvents == 0 && stop.stop_requested()) {
        end = RunEnd::kStopped;
        break;
      }
      if (tracker_.Diverged() || events_ > event_limit || !std::isfinite(v_)) {
        end = RunEnd::kDiverged;
        break;
      }
      ++events_;
      const double next_ref = static_cast<double>(ref_edges_ + 1) * period_s_;
      const double t_end = std::min({next_ref, reset_at_, duration});
      const double current = Current();
      const double need = ratio_ - phase_;
      const Vco::Step to_end = vco_.Advance(x_, v_, current, t_end - t_);
      if (to_end.cycles < need) {
        Commit(to_end, t_end);
        if (t_end == reset_at_) Reset();
        if (t_end == next_ref) ReferenceEdge();
        continue;
      }
      const auto [step, h] = DividerEdgeStep(current, need, t_end - t_, to_end);
      Commit(step, h >= t_end - t_ ? t_end : t_ + h);
      DividerEdge();
    }
    return tracker_.Finish(std::min(t_, duration), events_, end);
  }

 private:
  static TrackerSetup Setup(const PumpLockInputs& in, const JumpPlan& plan, double target_hz) {
    return {target_hz,        in.to_hz >= in.from_hz ? 1.0 : -1.0,
            1 / plan.fpfd_to, in.duration_s,
            in.max_samples,   in.criteria};
  }

  double Current() const { return (up_ ? in_.iup : 0) - (down_ ? in_.idn : 0) - in_.leakage; }

  // The divider's edge inside (0, h_end]: the root of cycles(h) = need, bracketed, by
  // Newton steps from the VCO's present frequency, bisecting where a step leaves the
  // bracket. The edge is placed within the event tolerance; what the phase lacks of the
  // ratio there (or has past it) is kept for the next divider cycle, so no phase is lost.
  std::pair<Vco::Step, double> DividerEdgeStep(double current, double need, double h_end,
                                               const Vco::Step& at_end) const {
    double lo = 0, hi = h_end;
    const double f_now = vco_.Frequency(v_);
    double h = f_now > 0 ? need / f_now : h_end;
    if (!(h > 0 && h < h_end)) h = h_end;
    Vco::Step s{};
    for (int k = 0; k < 100; ++k) {
      s = h == h_end ? at_end : vco_.Advance(x_, v_, current, h);
      const double g = s.cycles - need;
      (g < 0 ? lo : hi) = h;
      const double slope = vco_.Frequency(s.v_end);
      double next = slope > 0 ? h - g / slope : 0.5 * (lo + hi);
      // A step past the top goes to it (the phase has reached the ratio there), one below
      // the bottom bisects.
      if (next >= hi) next = hi;
      if (next <= lo) next = 0.5 * (lo + hi);
      if (std::fabs(next - h) <= in_.event_tolerance_s) break;
      h = next;
    }
    return {s, h};
  }

  void Commit(const Vco::Step& s, double t) {
    x_ = s.state;
    v_ = s.v_end;
    phase_ += s.cycles;
    period_cycles_ += s.cycles;
    t_ = t;
  }

  void Reset() {
    up_ = down_ = false;
    reset_at_ = kInfinity;
  }

  void BothSet(double lead_s) {
    tracker_.EdgePair(t_, lead_s);
    reset_at_ = t_ + in_.reset_delay_s;
  }

  void ReferenceEdge() {
    ++ref_edges_;
    tracker_.PeriodEnd(t_, period_cycles_, v_);
    period_cycles_ = 0;
    if (reset_at_ != kInfinity) return;  // inside the reset pulse: lost
    if (up_) tracker_.Slip();
    up_ = true;
    last_ref_s_ = t_;
    if (down_) BothSet(last_divider_s_ - t_);
  }

  void DividerEdge() {
    phase_ -= ratio_;
    ratio_ = divider_.Next();
    if (reset_at_ != kInfinity) return;
    if (down_) tracker_.Slip();
    down_ = true;
    last_divider_s_ = t_;
    if (up_) BothSet(t_ - last_ref_s_);
  }

  const PumpLockInputs& in_;
  const ModalFilter& filter_;
  Vco vco_;
  DividerSequence divider_;
  double period_s_;
  LockTracker tracker_;

  double t_ = 0;
  FilterState x_;
  double v_ = 0;
  double phase_ = 0;          // VCO cycles since the divider's last edge
  double period_cycles_ = 0;  // since the reference's last edge
  double ratio_ = 0;          // of the divider's present cycle
  bool up_ = true, down_ = true;
  double reset_at_ = 0;
  double last_ref_s_ = 0, last_divider_s_ = 0;
  std::int64_t ref_edges_ = 0;
  std::int64_t events_ = 0;
};

double DefaultVLock(const PumpLockInputs& in) {
  if (in.v_lock) return *in.v_lock;
  if (in.rails) return 0.5 * (in.rails->v_min + in.rails->v_max);
  return 0;
}

}  // namespace

void CheckPumpLockInputs(const PumpLockInputs& in) {
  chargepump::CheckLoopParts(in.parts);
  chargepump::CheckFilter(in.filter);
  chargepump::RequirePositive("from_hz", in.from_hz);
  chargepump::RequirePositive("to_hz", in.to_hz);
  chargepump::RequirePositive("iup", in.iup);
  chargepump::RequirePositive("idn", in.idn);
  RequireFinite("leakage", in.leakage);
  if (in.leakage < 0) throw InputError("leakage", "must be at least 0");
  RequireFinite("reset_delay", in.reset_delay_s);
  if (in.mash_order < 0 || in.mash_order > kMaxMashOrder)
    throw InputError("mash", "must be 0 (a whole ratio) or an order from 1 to 4");
  if (in.rails) {
    RequireFinite("rails", in.rails->v_min);
    RequireFinite("rails", in.rails->v_max);
    if (!(in.rails->v_min < in.rails->v_max))
      throw InputError("rails", "the lower rail must be below the upper");
  }
  const double v_lock = DefaultVLock(in);
  RequireFinite("v_lock", v_lock);
  if (in.rails && (v_lock < in.rails->v_min || v_lock > in.rails->v_max))
    throw InputError("v_lock", "must lie between the rails");
  if (in.v_start) RequireFinite("v_start", *in.v_start);
  chargepump::RequirePositive("tol_hz", in.criteria.tol_hz);
  if (in.criteria.tol_deg) {
    chargepump::RequirePositive("tol_deg", *in.criteria.tol_deg);
    if (*in.criteria.tol_deg > 180) throw InputError("tol_deg", "must be at most 180 deg");
  }
  if (!(in.event_tolerance_s >= 1e-18 && in.event_tolerance_s <= 1e-9))
    throw InputError("event_tolerance", "must be between 1e-18 and 1e-9 s");
  if (in.max_samples < 2 || in.max_samples > kMaxSamples)
    throw InputError("samples", "must be from 2 to 1000000");

  const JumpPlan plan =
      PlanJump(in.parts.N, in.parts.fpfd, in.from_hz, in.to_hz, in.mash_order > 0);
  const double fastest = std::fmax(plan.fpfd_from, plan.fpfd_to);
  if (!(in.reset_delay_s >= 0 && in.reset_delay_s < 0.25 / fastest))
    throw InputError("reset_delay", "must be at least 0 and below a quarter of the period");
  const double lowest_ratio = 1 + (in.mash_order > 0 ? std::ldexp(1.0, in.mash_order - 1) : 0);
  if (!(std::fmin(plan.n_from, plan.n_to) >= lowest_ratio) || !(plan.n_to < 1e15))
    throw InputError(in.to_hz < in.from_hz ? "to_hz" : "from_hz",
                     "gives a division ratio the divider cannot make");
  CheckRunSize(in.duration_s, fastest);
  const double span = std::fmax(in.from_hz, in.to_hz);
  if (!(span / fastest < 1e15)) throw InputError("to_hz", "is out of the loop's range");
}

LockResult SimulatePumpLock(const PumpLockInputs& in, std::stop_token stop) {
  CheckPumpLockInputs(in);
  const JumpPlan plan =
      PlanJump(in.parts.N, in.parts.fpfd, in.from_hz, in.to_hz, in.mash_order > 0);
  const ModalFilter filter = ModalFilterOf(chargepump::FactorImpedance(in.filter));
  PumpLoopRun run(in, plan, filter, DefaultVLock(in));
  return run.Run(stop);
}

}  // namespace lokr::lock
