#include "lock/active_lock.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "chargepump/input_checks.h"
#include "chargepump/input_error.h"
#include "lock/frequency_jump.h"
#include "lock/rational_modes.h"

namespace lokr::lock {

namespace {

using chargepump::InputError;
constexpr double kTwoPi = 2 * std::numbers::pi;

// (lowest power first) a * b
std::vector<double> Times(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> c(a.size() + b.size() - 1, 0.0);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  return c;
}

RationalModes LoopModes(const ActiveLoopValues& v) {
  const double T1 = v.R1 * v.C1, T2 = v.R2 * v.C1, T3 = v.R2 * v.C2;
  const double To = 1 / (kTwoPi * v.BO), TV = 1 / (kTwoPi * v.BV);
  const std::vector<double> zero = {1, T2 + T3};
  const std::vector<double> integrator = Times({0, T1}, {1, T3});
  std::vector<double> den = Times(integrator, {v.KO + 1, To});
  const std::vector<double> feedback = Times(zero, {1, To});
  for (size_t k = 0; k < feedback.size(); ++k) den[k] += feedback[k];
  den = Times(den, {1, TV});
  return ModesOf({v.KO, v.KO * (T2 + T3)}, den);
}

// Where each detector's mean output is 0, as a fraction of a turn the divider lags.
double LockLag(ActiveDetector d) {
  switch (d) {
    case ActiveDetector::kExOr:
      return 0.25;
    case ActiveDetector::kJkFlipFlop:
      return 0.5;
    default:
      return 0;
  }
}

double Wrapped(double phi) { return phi - kTwoPi * std::round(phi / kTwoPi); }

class ActiveLoopRun {
 public:
  ActiveLoopRun(const ActiveLockInputs& in, const JumpPlan& plan)
      : in_(in),
        modes_(LoopModes(in.loop)),
        detector_(in.loop.detector),
        ratio_(plan.n_to),
        period_s_(1 / plan.fpfd_to),
        edge_step_(detector_ == ActiveDetector::kExOr ? 0.5 : 1.0),
        vco_gain_(in.loop.KA * in.loop.KV / kTwoPi),
        tracker_({ratio_ * plan.fpfd_to, in.to_hz >= in.from_hz ? 1.0 : -1.0, period_s_,
                  in.duration_s, in.max_samples, in.criteria},
                 in.from_hz - ratio_ * plan.fpfd_to, 0) {
    z_.assign(modes_.p.size(), Complex(0));
    const double lag = LockLag(detector_);
    // The divider's edge comes `lag` of a period after the reference's.
    phase_ = lag > 0 ? ratio_ - in.from_hz * lag / plan.fpfd_from : 0;
    q_ = true;  // JK: set by the reference's edge at t = 0
    reference_high_ = true;
    divider_high_ = phase_ < 0.5 * ratio_;
    lag_turns_ = lag;
    if (lag > 0) divider_edges_ = -1;  // its edge of the period before t = 0 is still to come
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
      if (tracker_.Diverged() || events_ > event_limit || !std::isfinite(y_)) {
        end = RunEnd::kDiverged;
        break;
      }
      ++events_;
      const double next_edge = (half_edges_ + 1) * edge_step_ * period_s_;
      const double t_end = std::min(next_edge, duration);
      const double vd = DetectorVoltage();
      const double target = NextThreshold();
      const double need = target - phase_;
      AdvanceModes(modes_, z_, vd, t_end - t_, end_);
      const double at_end = Cycles(t_end - t_, end_);
      if (at_end < need) {
        Commit(end_, at_end, t_end);
        if (t_end == next_edge) ReferenceEdge();
        continue;
      }
      const double h = RootOf(vd, need, t_end - t_, at_end);
      Commit(trial_, trial_cycles_, h >= t_end - t_ ? t_end : t_ + h);
      DividerThreshold(target);
    }
    return tracker_.Finish(std::min(t_, duration), events_, end);
  }

 private:
  double Cycles(double h, const ModesAdvance& a) const {
    return in_.from_hz * h + vco_gain_ * a.y_integral;
  }
  double Frequency(const std::vector<Complex>& z) const {
    return in_.from_hz + vco_gain_ * ModesOutput(modes_, z);
  }

  double NextThreshold() const {
    if (detector_ == ActiveDetector::kExOr && phase_ < 0.5 * ratio_) return 0.5 * ratio_;
    return ratio_;
  }

  double DetectorVoltage() const {
    const double kd = in_.loop.KD;
    switch (detector_) {
      case ActiveDetector::kTriState:
        return kTwoPi * kd * ((up_ ? 1 : 0) - (down_ ? 1 : 0));
      case ActiveDetector::kJkFlipFlop:
        return std::numbers::pi * kd * (q_ ? 1 : -1);
      case ActiveDetector::kExOr:
        return 0.5 * std::numbers::pi * kd * (reference_high_ != divider_high_ ? 1 : -1);
      default:
        return held_;
    }
  }

  // The phase error in radians about the lock point, unwrapped.
  double PhaseError() const {
    return kTwoPi * (static_cast<double>(reference_edges_) - static_cast<double>(divider_edges_) -
                     phase_ / ratio_ - lag_turns_);
  }

  // The root of the VCO's cycles reaching `need` inside (0, h_end], as pump_lock.cpp finds
  // the divider's edge; leaves its state in trial_.
  double RootOf(double vd, double need, double h_end, double at_end) {
    double lo = 0, hi = h_end;
    const double f_now = Frequency(z_);
    double h = f_now > 0 ? need / f_now : h_end;
    if (!(h > 0 && h < h_end)) h = h_end;
    for (int k = 0; k < 100; ++k) {
      if (h == h_end) {
        trial_ = end_;
        trial_cycles_ = at_end;
      } else {
        AdvanceModes(modes_, z_, vd, h, trial_);
        trial_cycles_ = Cycles(h, trial_);
      }
      const double g = trial_cycles_ - need;
      (g < 0 ? lo : hi) = h;
      const double slope = Frequency(trial_.z);
      double next = slope > 0 ? h - g / slope : 0.5 * (lo + hi);
      if (next >= hi) next = hi;
      if (next <= lo) next = 0.5 * (lo + hi);
      if (std::fabs(next - h) <= in_.event_tolerance_s) break;
      h = next;
    }
    return h;
  }

  void Commit(const ModesAdvance& a, double cycles, double t) {
    z_ = a.z;
    y_ = ModesOutput(modes_, z_);
    phase_ += cycles;
    period_cycles_ += cycles;
    t_ = t;
  }

  void ReferenceEdge() {
    ++half_edges_;
    const bool rising = edge_step_ == 1.0 || half_edges_ % 2 == 0;
    if (!rising) {
      reference_high_ = false;
      return;
    }
    ++reference_edges_;
    reference_high_ = true;
    tracker_.PeriodEnd(t_, period_cycles_, y_);
    period_cycles_ = 0;
    const double phi = PhaseError();
    const double turn = std::round(phi / kTwoPi);
    if (turn != last_turn_) {
      tracker_.Slip(static_cast<std::int64_t>(std::fabs(turn - last_turn_)));
      last_turn_ = turn;
    }
    tracker_.EdgePair(t_, Wrapped(phi) / kTwoPi * period_s_);
    switch (detector_) {
      case ActiveDetector::kSine:
        held_ = in_.loop.KD * std::sin(phi);
        break;
      case ActiveDetector::kTriangle:
        held_ = in_.loop.KD * std::asin(std::sin(phi));
        break;
      case ActiveDetector::kSawtooth:
        held_ = in_.loop.KD * Wrapped(phi);
        break;
      case ActiveDetector::kJkFlipFlop:
        q_ = true;
        break;
      case ActiveDetector::kTriState:
        up_ = !down_;
        down_ = false;
        break;
      case ActiveDetector::kExOr:
        break;
    }
  }

  void DividerThreshold(double target) {
    if (target < ratio_) {  // the divider's square wave falls half way
      divider_high_ = false;
      return;
    }
    phase_ -= ratio_;
    ++divider_edges_;
    divider_high_ = true;
    if (detector_ == ActiveDetector::kJkFlipFlop) q_ = false;
    if (detector_ == ActiveDetector::kTriState) {
      down_ = !up_;
      up_ = false;
    }
  }

  const ActiveLockInputs& in_;
  RationalModes modes_;
  ActiveDetector detector_;
  double ratio_, period_s_, edge_step_, vco_gain_;
  LockTracker tracker_;

  double t_ = 0, y_ = 0, phase_ = 0, period_cycles_ = 0, held_ = 0, lag_turns_ = 0;
  std::vector<Complex> z_;
  ModesAdvance end_, trial_;
  double trial_cycles_ = 0;
  bool up_ = false, down_ = false, q_ = false, reference_high_ = false, divider_high_ = false;
  std::int64_t half_edges_ = 0, reference_edges_ = 0, divider_edges_ = 0, events_ = 0;
  double last_turn_ = 0;
};

}  // namespace

void CheckActiveLockInputs(const ActiveLockInputs& in) {
  const ActiveLoopValues& v = in.loop;
  const std::pair<const char*, double> positive[] = {
      {"R1", v.R1}, {"C1", v.C1}, {"R2", v.R2}, {"C2", v.C2}, {"KV", v.KV}, {"KD", v.KD},
      {"KA", v.KA}, {"N", v.N},   {"BV", v.BV}, {"KO", v.KO}, {"BO", v.BO}, {"FR", v.FR}};
  for (const auto& [name, value] : positive) chargepump::RequirePositive(name, value);
  const int d = static_cast<int>(v.detector);
  if (d < 1 || d > 6) throw InputError("detector", "must be a type from 1 to 6");
  chargepump::RequirePositive("from_hz", in.from_hz);
  chargepump::RequirePositive("to_hz", in.to_hz);
  chargepump::RequirePositive("tol_hz", in.criteria.tol_hz);
  if (in.criteria.tol_deg) {
    chargepump::RequirePositive("tol_deg", *in.criteria.tol_deg);
    if (*in.criteria.tol_deg > 180) throw InputError("tol_deg", "must be at most 180 deg");
  }
  if (!(in.event_tolerance_s >= 1e-18 && in.event_tolerance_s <= 1e-9))
    throw InputError("event_tolerance", "must be between 1e-18 and 1e-9 s");
  if (in.max_samples < 2 || in.max_samples > kMaxSamples)
    throw InputError("samples", "must be from 2 to 1000000");
  const JumpPlan plan = PlanJump(std::round(v.N), v.FR, in.from_hz, in.to_hz, false);
  if (!(std::fmin(plan.n_from, plan.n_to) >= 1) || !(plan.n_to < 1e15))
    throw InputError(in.to_hz < in.from_hz ? "to_hz" : "from_hz",
                     "gives a division ratio the divider cannot make");
  CheckRunSize(in.duration_s, std::fmax(plan.fpfd_from, plan.fpfd_to));
}

LockResult SimulateActiveLock(const ActiveLockInputs& in, std::stop_token stop) {
  CheckActiveLockInputs(in);
  const JumpPlan plan = PlanJump(std::round(in.loop.N), in.loop.FR, in.from_hz, in.to_hz, false);
  ActiveLoopRun run(in, plan);
  return run.Run(stop);
}

}  // namespace lokr::lock
