#include "cli/chargepump/cp_lock_output.h"

#include <cstdio>

#include "text/engineering_text.h"

namespace lokr::cli {

namespace {

using lock::LockResult;
using lock::PumpLockInputs;

constexpr EngineeringStyle kFigureStyle{5, -15, 12, "u", " ", false};

LockJump JumpOf(const PumpLockInputs& in) {
  return {in.from_hz, in.to_hz,
          lock::PlanJump(in.parts.N, in.parts.fpfd, in.from_hz, in.to_hz, in.mash_order > 0)};
}

std::string MadeBy(const LockJump& j) {
  if (j.to_hz == j.from_hz) return "none";
  if (j.plan.channel_change)
    return "N " + LockNumber(j.plan.n_from) + " to " + LockNumber(j.plan.n_to);
  return "the reference, fpfd " + LockFigure(j.plan.fpfd_from, "Hz") + " to " +
         LockFigure(j.plan.fpfd_to, "Hz");
}

const char* JumpKind(const LockJump& j) {
  if (j.to_hz == j.from_hz) return "none";
  return j.plan.channel_change ? "divider" : "reference";
}

}  // namespace

std::string LockFigure(double v, std::string_view unit) {
  if (v == 0) return "0 " + std::string(unit);
  std::string text = EngineeringText(v, kFigureStyle);
  if (!text.empty() && text.back() >= '0' && text.back() <= '9') text += ' ';
  return text + std::string(unit);
}

std::string LockNumber(double v, std::string_view unit) {
  char text[48];
  std::snprintf(text, sizeof text, "%.6g", v);
  return std::string(text) + (unit.empty() ? "" : " " + std::string(unit));
}

std::string LockLine(std::string label, const std::string& value) {
  label.resize(18, ' ');
  return "  " + label + " = " + value + "\n";
}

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

std::string JumpLines(const LockJump& jump, double target_hz, const lock::LockCriteria& c) {
  std::string out = "Jump at t = 0\n";
  out += LockLine("from", LockFigure(jump.from_hz, "Hz"));
  out += LockLine("to", LockFigure(target_hz, "Hz"));
  out += LockLine("made by", MadeBy(jump));
  std::string band = LockFigure(c.tol_hz, "Hz");
  if (c.tol_deg) band += " and " + LockNumber(*c.tol_deg, "deg");
  out += LockLine("lock band", band);
  return out;
}

Json JumpJson(const LockJump& jump, const lock::LockCriteria& c, double duration_s,
              double event_tolerance_s) {
  Json run = {{"from_hz", jump.from_hz},         {"to_hz", jump.to_hz},
              {"jump_by", JumpKind(jump)},       {"n_from", jump.plan.n_from},
              {"n_to", jump.plan.n_to},          {"fpfd_from_hz", jump.plan.fpfd_from},
              {"fpfd_to_hz", jump.plan.fpfd_to}, {"tol_hz", c.tol_hz}};
  run["tol_deg"] = c.tol_deg ? Json(*c.tol_deg) : Json();
  run["duration_s"] = duration_s;
  run["event_tolerance_s"] = event_tolerance_s;
  return run;
}

std::string LockResultLines(const LockResult& r, double fpfd_hz) {
  std::string out = "Run\n";
  out +=
      LockLine("simulated", LockFigure(r.t_end_s, "s") + " (" + std::to_string(r.detector_cycles) +
                                " detector cycles, " + std::to_string(r.events) + " events)");
  if (r.end != lock::RunEnd::kDuration)
    out +=
        LockLine("ended", r.end == lock::RunEnd::kStopped ? "stopped early" : "the loop ran away");
  out += "Results\n";
  out += LockLine("lock time",
                  r.lock_time_s ? LockFigure(*r.lock_time_s, "s") : "not locked by the end");
  out += LockLine("cycle slips", std::to_string(r.cycle_slips));
  out += LockLine("phase offset", LockFigure(r.phase_offset_s, "s") + " (" +
                                      LockNumber(r.phase_offset_s * fpfd_hz * 360, "deg") + ")");
  out += LockLine("overshoot", LockFigure(r.overshoot_hz, "Hz"));
  out += LockLine("final error", LockFigure(r.final_frequency_error_hz, "Hz"));
  return out;
}

void AddLockResultJson(Json& out, const LockResult& r, double fpfd_hz) {
  out["target_hz"] = r.target_hz;
  out["lock_time_s"] = r.lock_time_s ? Json(*r.lock_time_s) : Json();
  out["cycle_slips"] = r.cycle_slips;
  out["phase_offset_s"] = r.phase_offset_s;
  out["phase_offset_deg"] = r.phase_offset_s * fpfd_hz * 360;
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

std::string CpLockText(const CpLoop& loop, const PumpLockInputs& in, const LockResult& r) {
  std::string out =
      "Lock, charge-pump loop, " + chargepump::FilterKindName(loop.filter.kind) + "\n";
  out += LockLine("fc", LockFigure(loop.analysis.fc_hz, "Hz"));
  out += LockLine("PM", LockNumber(loop.analysis.pm_deg, "deg"));
  const LockJump jump = JumpOf(in);
  out += JumpLines(jump, r.target_hz, in.criteria);
  out += LockResultLines(r, jump.plan.fpfd_to);
  return out;
}

void AddCpLockJson(Json& out, const PumpLockInputs& in, const LockResult& r) {
  const LockJump jump = JumpOf(in);
  Json run = JumpJson(jump, in.criteria, in.duration_s, in.event_tolerance_s);
  run["iup_a"] = in.iup;
  run["idn_a"] = in.idn;
  run["leakage_a"] = in.leakage;
  run["reset_delay_s"] = in.reset_delay_s;
  run["mash_order"] = in.mash_order;
  run["rails_v"] = in.rails ? Json::array({in.rails->v_min, in.rails->v_max}) : Json();
  run["v_start"] = in.v_start ? Json(*in.v_start) : Json();
  out["lock"] = run;
  AddLockResultJson(out, r, jump.plan.fpfd_to);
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
