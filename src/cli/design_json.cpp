#include "cli/design_json.h"

#include <array>
#include <cmath>

#include "core/failure_text.h"
#include "core/version.h"
#include "report/detector_names.h"

namespace lokr::cli {

namespace {

// The design file's lines, in their order.
constexpr std::array<const char*, kDesignFileNumbers> kDesignKeys = {
    "r1_ohm", "c1_f", "r2_ohm", "c2_f",  "kd_v_per_rad",  "ko", "kv_hz_per_v",
    "fr_hz",  "n",    "bv_hz",  "bo_hz", "detector_type", "ka",
};

Json Number(float v) { return Json(static_cast<double>(v)); }

}  // namespace

Json RunStatusJson(const std::string& command, const Json& inputs, const DesignRun& run) {
  Json out;
  out["program"] = kVersionText;
  out["command"] = command;
  out["inputs"] = inputs;
  out["status"] = run.failure ? "failure" : run.stopped_at_warning ? "stopped" : "completed";

  Json warnings = Json::array();
  for (const WarningEvent& w : run.warnings) {
    Json item;
    item["code"] = w.code;
    item["text"] = WarningMeaning(w.code);
    item["corrected"] = w.corrected;
    if (w.corrected) item["correction"] = CorrectionText(w.code);
    warnings.push_back(item);
  }
  out["warnings"] = warnings;
  out["stopped_at_warning"] = run.stopped_at_warning ? Json(run.stopped_at_warning) : Json();
  out["failure"] = run.failure ? FailureJson(*run.failure) : Json();
  return out;
}

Json FailureJson(int number) {
  Json failure;
  failure["number"] = number;
  failure["text"] = FailureTextLine(number);
  return failure;
}

Json DesignJson(const std::string& command, const Json& inputs, const DesignRun& run) {
  const DesignState& ds = run.ds;
  Json out = RunStatusJson(command, inputs, run);
  if (run.failure || run.stopped_at_warning == 3) return out;

  Json detector;
  detector["type"] = Number(ds.DetectorType);
  if (const DetectorNames* d = FindDetectorNames(ds.DetectorType))
    detector["name"] = std::string(d->menu_text);
  out["detector"] = detector;

  Json design;
  const DesignValues values = DesignFileValues(ds);
  for (size_t i = 0; i < values.size(); ++i) design[kDesignKeys[i]] = Number(values[i]);
  out["design"] = design;

  out["components"] = {{"r1_ohm", Number(ds.R1)},
                       {"c1_f", Number(ds.C1)},
                       {"r2_ohm", Number(ds.R2)},
                       {"c2_f", Number(ds.C2)}};
  out["time_constants"] = {
      {"t1_s", Number(ds.T1)}, {"t2_s", Number(ds.T2)}, {"t3_s", Number(ds.T3)}};
  out["figures"] = {
      {"loop_bw_hz", Number(ds.BWT)},
      {"loop_bw_0db_hz", Number(ds.FO)},
      {"lock_in_range_hz", Number(ds.FL)},
      {"lock_in_time_s", Number(ds.TL)},
      {"tracking_range_hz", Number(ds.FT)},
      {"pull_in_range_hz", Number(ds.FP)},
      {"pull_in_time_s", Number(ds.TP)},
      {"reference_suppression_db", Number(ds.RSUP)},
      {"noise_n_bw_fr_db", Number(ds.NNBF)},
      {"noise_bandwidth_hz", Number(ds.NBW)},
      {"noise_vco_db", Number(ds.NVCO)},
      {"phase_margin_deg", Number(ds.PMFO)},
      {"gain_margin_lo_db", Number(ds.GML)},
      {"gain_margin_hi_db", Number(ds.GMH)},
      {"ka", Number(ds.KA)},
      {"damping_factor", Number(ds.DF)},
      {"f1_hz", Number(ds.F1)},
      {"f2_hz", Number(ds.F2)},
      {"f3_hz", Number(ds.F3)},
      {"natural_frequency_rad_s", Number(ds.WN)},
      {"bandwidth_ratio", Number(ds.BWR)},
      {"ko", Number(ds.KO)},
  };
  return out;
}

DesignValues DesignValuesFromJson(const Json& object) {
  if (!object.is_object()) throw UsageError("not a JSON object");
  const Json* design = &object;
  if (object.contains("design")) design = &object["design"];
  if (!design->is_object()) throw UsageError("\"design\" is not an object");
  DesignValues values{};
  for (size_t i = 0; i < values.size(); ++i) {
    const auto it = design->find(kDesignKeys[i]);
    if (it == design->end())
      throw UsageError(std::string("\"design\" lacks \"") + kDesignKeys[i] + "\"");
    if (!it->is_number())
      throw UsageError(std::string("\"") + kDesignKeys[i] + "\" is not a number");
    const double d = it->get<double>();
    const float f = static_cast<float>(d);
    if (!std::isfinite(f))
      throw UsageError(std::string("\"") + kDesignKeys[i] + "\" does not fit a float");
    values[i] = f;
  }
  return values;
}

}  // namespace lokr::cli
