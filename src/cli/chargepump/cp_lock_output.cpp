#include "cli/chargepump/cp_lock_output.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "lock/frequency_jump.h"
#include "text/engineering_text.h"

namespace lokr::cli {

namespace {

using lock::LockResult;
using lock::PumpLockInputs;

constexpr EngineeringStyle kFigureStyle{5, -15, 12, "u", " ", false};

std::string Eng(double v, std::string_view unit) {
  if (v == 0) return "0 " + std::string(unit);
  std::string text = EngineeringText(v, kFigureStyle);
  if (!text.empty() && text.back() >= '0' && text.back() <= '9') text += ' ';
  return text + std::string(unit);
}

std::string Plain(double v, std::string_view unit = "") {
  char text[48];
  std::snprintf(text, sizeof text, "%.6g", v);
  return std::string(text) + (unit.empty() ? "" : " " + std::string(unit));
}

std::string Line(std::string label, const std::string& value) {
  label.resize(18, ' ');
  return "  " + label + " = " + value + "\n";
}

lock::JumpPlan PlanOf(const PumpLockInputs& in) {
  return lock::PlanJump(in.parts.N, in.parts.fpfd, in.from_hz, in.to_hz, in.mash_order > 0);
}

std::string JumpMadeBy(const PumpLockInputs& in) {
  const lock::JumpPlan p = PlanOf(in);
  if (in.to_hz == in.from_hz) return "none";
  if (p.channel_change) return "N " + Plain(p.n_from) + " to " + Plain(p.n_to);
  return "the reference, fpfd " + Eng(p.fpfd_from, "Hz") + " to " + Eng(p.fpfd_to, "Hz");
}

const char* JumpKind(const PumpLockInputs& in) {
  if (in.to_hz == in.from_hz) return "none";
  return PlanOf(in).channel_change ? "divider" : "reference";
}

double OffsetDeg(const PumpLockInputs& in, const LockResult& r) {
  return r.phase_offset_s * PlanOf(in).fpfd_to * 360;
}

}  // namespace

const char* RunEndKey(lock::RunEnd end) {
  switch (end) {
    case lock::RunEnd::kStopped:
      return "stopped";
    case lock::RunEnd::kDiverged:
      return "runaway";
    case lock::RunEnd::kDuration:
      break;
  }
  return "duration";
}

std::string CpLockText(const CpLoop& loop, const PumpLockInputs& in, const LockResult& r) {
  std::string out =
      "Lock, charge-pump loop, " + chargepump::FilterKindName(loop.filter.kind) + "\n";
  out += Line("fc", Eng(loop.analysis.fc_hz, "Hz"));
  out += Line("PM", Plain(loop.analysis.pm_deg, "deg"));
  out += "Jump at t = 0\n";
  out += Line("from", Eng(in.from_hz, "Hz"));
  out += Line("to", Eng(r.target_hz, "Hz"));
  out += Line("made by", JumpMadeBy(in));
  std::string band = Eng(in.criteria.tol_hz, "Hz");
  if (in.criteria.tol_deg) band += " and " + Plain(*in.criteria.tol_deg, "deg");
  out += Line("lock band", band);
  out += "Run\n";
  out += Line("simulated", Eng(r.t_end_s, "s") + " (" + std::to_string(r.detector_cycles) +
                               " detector cycles, " + std::to_string(r.events) + " events)");
  if (r.end != lock::RunEnd::kDuration)
    out += Line("ended", r.end == lock::RunEnd::kStopped ? "stopped early" : "the loop ran away");
  out += "Results\n";
  out += Line("lock time", r.lock_time_s ? Eng(*r.lock_time_s, "s") : "not locked by the end");
  out += Line("cycle slips", std::to_string(r.cycle_slips));
  out += Line("phase offset",
              Eng(r.phase_offset_s, "s") + " (" + Plain(OffsetDeg(in, r), "deg") + ")");
  out += Line("overshoot", Eng(r.overshoot_hz, "Hz"));
  out += Line("final error", Eng(r.final_frequency_error_hz, "Hz"));
  return out;
}

void AddCpLockJson(Json& out, const PumpLockInputs& in, const LockResult& r) {
  const lock::JumpPlan p = PlanOf(in);
  Json run = {{"from_hz", in.from_hz},
              {"to_hz", in.to_hz},
              {"jump_by", JumpKind(in)},
              {"n_from", p.n_from},
              {"n_to", p.n_to},
              {"fpfd_from_hz", p.fpfd_from},
              {"fpfd_to_hz", p.fpfd_to},
              {"iup_a", in.iup},
              {"idn_a", in.idn},
              {"leakage_a", in.leakage},
              {"reset_delay_s", in.reset_delay_s},
              {"mash_order", in.mash_order},
              {"tol_hz", in.criteria.tol_hz},
              {"duration_s", in.duration_s},
              {"event_tolerance_s", in.event_tolerance_s}};
  run["tol_deg"] = in.criteria.tol_deg ? Json(*in.criteria.tol_deg) : Json();
  run["rails_v"] = in.rails ? Json::array({in.rails->v_min, in.rails->v_max}) : Json();
  run["v_start"] = in.v_start ? Json(*in.v_start) : Json();
  out["lock"] = run;
  out["target_hz"] = r.target_hz;
  out["lock_time_s"] = r.lock_time_s ? Json(*r.lock_time_s) : Json();
  out["cycle_slips"] = r.cycle_slips;
  out["phase_offset_s"] = r.phase_offset_s;
  out["phase_offset_deg"] = OffsetDeg(in, r);
  out["overshoot_hz"] = r.overshoot_hz;
  out["final_frequency_error_hz"] = r.final_frequency_error_hz;
  out["detector_cycles"] = r.detector_cycles;
  out["events"] = r.events;
  out["end"] = RunEndKey(r.end);
  out["t_end_s"] = r.t_end_s;
  Json t = Json::array(), f = Json::array(), phase = Json::array(), v = Json::array();
  for (const lock::LockSample& s : r.samples) {
    t.push_back(s.t_s);
    f.push_back(s.frequency_error_hz);
    phase.push_back(s.phase_error_deg);
    v.push_back(s.tuning_v);
  }
  out["series"] = {
      {"t_s", t}, {"frequency_error_hz", f}, {"phase_error_deg", phase}, {"tuning_v", v}};
}

std::string LockSeriesCsv(const LockResult& r) {
  std::string out = "t_s,frequency_error_hz,phase_error_deg,tuning_v\n";
  char line[128];
  for (const lock::LockSample& s : r.samples) {
    std::snprintf(line, sizeof line, "%.9g,%.9g,%.9g,%.9g\n", s.t_s, s.frequency_error_hz,
                  s.phase_error_deg, s.tuning_v);
    out += line;
  }
  return out;
}

}  // namespace lokr::cli
