#include "cli/design_source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "cli/design_json.h"
#include "cli/early_failure.h"
#include "cli/usage_error.h"
#include "cli/value_readers.h"
#include "core/failure.h"
#include "files/config_files.h"
#include "files/design_file.h"

namespace lokr::cli {

namespace {

DesignValues ValuesFromJsonInput(const std::string& source) {
  std::string text;
  if (source == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw UsageError("--json-in", "cannot read '" + source + "'");
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  DesignValues values{};
  try {
    values = DesignValuesFromJson(Json::parse(text));
  } catch (const Json::exception& e) {
    throw UsageError("--json-in", e.what());
  } catch (const UsageError& e) {
    throw UsageError("--json-in", e.message());
  }
  // The same check as a design file's: every component and loop value positive.
  for (int i = 0; i < kDesignFileNumbers; ++i)
    if (i != 11 && !(values[i] > 0)) throw EarlyFailure{error::kIncorrectData};
  return values;
}

DesignValues ValuesFromFile(const std::string& typed) {
  const std::filesystem::path path(typed);
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::current_path();
  const std::string name = DesignFileName("file", path.filename().string());
  try {
    return ReadDesignFile(folder, name);
  } catch (const Failure& f) {
    throw EarlyFailure{f.number()};
  }
}

Json InputsJson(const DesignParameters& a, const std::span<const Parameter> table) {
  Json in;
  for (const Parameter& p : table) in[std::string(p.json_key)] = static_cast<double>(ValueOf(a, p));
  in["detector_type"] = static_cast<double>(DetectorOf(a));
  return in;
}

}  // namespace

void AddDesignOptions(CLI::App& sub, DesignOptions& a) {
  AddNewDesignParameters(sub, a.parameters);
  AddLoadedDesignOptions(sub, a.loaded);
  AddAnalysisFlags(sub, a.flags);
}

int ClosedLoopSetting() {
  PlotConfig config;
  try {
    ReadPlotConfigIfPresent(".", config);
  } catch (const Failure& f) {
    if (f.number() != error::kFileNotFound) throw EarlyFailure{f.number()};
  }
  return ClosedLoopFactorSetting(config);
}

DesignSource ReadDesignSource(const DesignOptions& a) {
  const DesignParameters& typed = a.parameters;
  const LoadedDesign& loaded = a.loaded;
  DesignSource source;
  source.options.accept_corrections = a.flags.accept_corrections;
  source.options.closed_loop_times_n = ClosedLoopSetting();
  if (!loaded.file.empty() || !loaded.json_in.empty()) {
    if (!loaded.file.empty() && !loaded.json_in.empty())
      throw UsageError("--json-in", "give a design file or --json-in, not both");
    for (const auto& [option, text] : typed.values)
      if (!text.empty())
        throw UsageError("--" + option, "a design read from a file takes no values");
    if (!typed.detector.empty() || !typed.standard.empty())
      throw UsageError("--detector", "a design read from a file takes no values");
    source.design =
        loaded.file.empty() ? ValuesFromJsonInput(loaded.json_in) : ValuesFromFile(loaded.file);
    source.inputs = Json::object();
    if (!loaded.file.empty())
      source.inputs["file"] = loaded.file;
    else
      source.inputs["json_in"] = loaded.json_in;
    return source;
  }
  if (typed.source == Source::kOldDesign) {
    OldDesignInputs in;
    for (size_t i = 0; i < in.value.size(); ++i)
      in.value[i] = ValueOf(typed, kOldDesignParameters[i]);
    in.detector_type = DetectorOf(typed);
    source.design = in;
    source.inputs = InputsJson(typed, kOldDesignParameters);
    return source;
  }
  NewDesignInputs in;
  for (int field = 1; field <= 10; ++field)
    in.field[field] = ValueOf(typed, kDesignParameters[field - 1]);
  in.r2_ohm = ValueOf(typed, kDesignParameters[10]);
  in.detector_type = DetectorOf(typed);
  if (!typed.standard.empty()) in.standard = StandardOf(typed);
  source.inputs = InputsJson(typed, kDesignParameters);
  if (in.standard) {
    source.inputs["standard"] = {{"r1_ohm", static_cast<double>((*in.standard)[0])},
                                 {"c1_f", static_cast<double>((*in.standard)[1])},
                                 {"r2_ohm", static_cast<double>((*in.standard)[2])},
                                 {"c2_f", static_cast<double>((*in.standard)[3])}};
  }
  source.design = in;
  return source;
}

DesignRun RunDesign(const DesignSource& source, const DesignStage stage,
                    const std::optional<std::array<float, 4>>& parts) {
  const bool to_components = stage == DesignStage::kComponents;
  const RunOptions& options = source.options;
  if (const auto* loaded = std::get_if<DesignValues>(&source.design)) {
    DesignValues values = *loaded;
    // The design file's first four values are R1, C1, R2, C2.
    if (parts) std::copy(parts->begin(), parts->end(), values.begin());
    return to_components ? RunLoadedDesignToComponents(values, options)
                         : RunLoadedDesign(values, options);
  }
  if (const auto* old = std::get_if<OldDesignInputs>(&source.design))
    return RunOldDesign(*old, options);
  NewDesignInputs in = std::get<NewDesignInputs>(source.design);
  if (parts) in.standard = parts;
  return to_components ? RunNewDesignToComponents(in, options) : RunNewDesign(in, options);
}

DesignRun RunDesign(const DesignOptions& a, Json& inputs) {
  const DesignSource source = ReadDesignSource(a);
  inputs = source.inputs;
  return RunDesign(source);
}

}  // namespace lokr::cli
