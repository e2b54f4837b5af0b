#include "cli/design_json.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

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

struct Figure {
  const char* key;
  float DesignState::*value;
};

constexpr Figure kComponents[] = {
    {"r1_ohm", &DesignState::R1},
    {"c1_f", &DesignState::C1},
    {"r2_ohm", &DesignState::R2},
    {"c2_f", &DesignState::C2},
};

constexpr Figure kTimeConstants[] = {
    {"t1_s", &DesignState::T1},
    {"t2_s", &DesignState::T2},
    {"t3_s", &DesignState::T3},
};

constexpr Figure kFigures[] = {
    {"loop_bw_hz", &DesignState::BWT},
    {"loop_bw_0db_hz", &DesignState::FO},
    {"lock_in_range_hz", &DesignState::FL},
    {"lock_in_time_s", &DesignState::TL},
    {"tracking_range_hz", &DesignState::FT},
    {"pull_in_range_hz", &DesignState::FP},
    {"pull_in_time_s", &DesignState::TP},
    {"reference_suppression_db", &DesignState::RSUP},
    {"noise_n_bw_fr_db", &DesignState::NNBF},
    {"noise_bandwidth_hz", &DesignState::NBW},
    {"noise_vco_db", &DesignState::NVCO},
    {"phase_margin_deg", &DesignState::PMFO},
    {"gain_margin_lo_db", &DesignState::GML},
    {"gain_margin_hi_db", &DesignState::GMH},
    {"ka", &DesignState::KA},
    {"damping_factor", &DesignState::DF},
    {"f1_hz", &DesignState::F1},
    {"f2_hz", &DesignState::F2},
    {"f3_hz", &DesignState::F3},
    {"natural_frequency_rad_s", &DesignState::WN},
    {"bandwidth_ratio", &DesignState::BWR},
    {"ko", &DesignState::KO},
};

template <std::size_t N>
Json FiguresJson(const DesignState& ds, const Figure (&figures)[N]) {
  Json out = Json::object();
  out.get_ref<Json::object_t&>().reserve(N);
  for (const Figure& f : figures) Append(out, f.key, Number(ds.*f.value));
  return out;
}

}  // namespace

Json RunStatusJson(const std::string& command, const Json& inputs, const DesignRun& run) {
  Json out = Json::object();
  out.get_ref<Json::object_t&>().reserve(16);  // these and a design's, in one allocation
  Append(out, "program", kVersionText);
  Append(out, "command", command);
  Append(out, "inputs", inputs);
  Append(out, "status", run.failure ? "failure" : run.stopped_at_warning ? "stopped" : "completed");

  Json warnings = Json::array();
  for (const WarningEvent& w : run.warnings) {
    Json item = Json::object();
    Append(item, "code", w.code);
    Append(item, "text", WarningMeaning(w.code));
    Append(item, "corrected", w.corrected);
    if (w.corrected) Append(item, "correction", CorrectionText(w.code));
    warnings.push_back(std::move(item));
  }
  Append(out, "warnings", std::move(warnings));
  Append(out, "stopped_at_warning", run.stopped_at_warning ? Json(run.stopped_at_warning) : Json());
  Append(out, "failure", run.failure ? FailureJson(*run.failure) : Json());
  return out;
}

Json FailureJson(int number) {
  Json failure = Json::object();
  Append(failure, "number", number);
  Append(failure, "text", FailureTextLine(number));
  return failure;
}

Json DesignJson(const std::string& command, const Json& inputs, const DesignRun& run) {
  const DesignState& ds = run.ds;
  Json out = RunStatusJson(command, inputs, run);
  if (run.failure || run.stopped_at_warning == 3) return out;

  Json detector = Json::object();
  Append(detector, "type", Number(ds.DetectorType));
  if (const DetectorNames* d = FindDetectorNames(ds.DetectorType))
    Append(detector, "name", std::string(d->menu_text));
  Append(out, "detector", std::move(detector));

  Json design = Json::object();
  const DesignValues values = DesignFileValues(ds);
  design.get_ref<Json::object_t&>().reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) Append(design, kDesignKeys[i], Number(values[i]));
  Append(out, "design", std::move(design));

  Append(out, "components", FiguresJson(ds, kComponents));
  Append(out, "time_constants", FiguresJson(ds, kTimeConstants));
  Append(out, "figures", FiguresJson(ds, kFigures));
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
