#include "cli/chargepump/cp_source.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "cli/chargepump/cp_design_json.h"
#include "cli/early_failure.h"
#include "core/failure.h"
#include "files/charge_pump_file.h"
#include "files/design_file.h"

namespace lokr::cli {

namespace {

CpSource FromFile(const std::string& typed) {
  const std::filesystem::path path(typed);
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::current_path();
  const std::string name = ChargePumpFileName("file", path.filename().string());
  CpSource source;
  source.origin = {CpOrigin::Kind::kFile, name};
  try {
    source.design = ReadChargePumpFile(folder, name);
  } catch (const Failure& f) {
    throw EarlyFailure{f.number(), name};
  } catch (const ChargePumpFileError& e) {
    throw UsageError(name, e.what());
  }
  source.inputs = {{"file", typed}};
  return source;
}

CpSource FromJson(const std::string& where) {
  std::string text;
  if (where == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(where, std::ios::binary);
    if (!in) throw UsageError("--json-in", "cannot read '" + where + "'");
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  CpSource source;
  source.origin = {CpOrigin::Kind::kJsonIn, where};
  try {
    source.design = ChargePumpDesignFromEntries(CpEntriesFromJson(Json::parse(text)));
  } catch (const Json::exception& e) {
    throw UsageError("--json-in", e.what());
  } catch (const UsageError& e) {
    throw UsageError("--json-in", e.message());
  } catch (const ChargePumpFileError& e) {
    throw UsageError("--json-in", e.message());
  }
  source.inputs = {{"json_in", where}};
  return source;
}

// The first value typed, by its option.
std::string FirstTyped(const CpLoopOptions& a) {
  if (!a.order.empty()) return "--order";
  if (a.active) return "--active";
  for (const CpValue& v : CpValues()) {
    const auto text = a.values.find(v.key);
    if (text != a.values.end() && !text->second.empty()) return "--" + std::string(v.option);
  }
  return "file";
}

}  // namespace

UsageError CpRefusal(const CpOrigin& origin, std::string_view key, const std::string& reason) {
  switch (origin.kind) {
    case CpOrigin::Kind::kFile:
      return {origin.name, std::string(key) + ": " + reason};
    case CpOrigin::Kind::kJsonIn:
      return {"--json-in", std::string(key) + ": " + reason};
    case CpOrigin::Kind::kOptions:
      break;
  }
  return {CpOptionOf(key), reason};
}

std::string ChargePumpFileName(const std::string& option, const std::string& typed) {
  const std::string name = WithoutChargePumpExtension(NormalizeDesignName(typed));
  if (!IsDesignName(name))
    throw UsageError(option, "'" + typed +
                                 "' is not a charge-pump design name (1 to 8 letters, digits or "
                                 "_-!#$%&'()@^{}~, then .LKP or nothing)");
  return name + std::string(kChargePumpExtension);
}

CpSource ReadCpSource(const CpLoopOptions& a) {
  if (!a.file.empty() || !a.json_in.empty()) {
    if (!a.file.empty() && !a.json_in.empty())
      throw UsageError("--json-in", "give a design file or --json-in, not both");
    if (AnyCpValueTyped(a))
      throw UsageError(FirstTyped(a), "a design read from a file takes no values");
    return a.file.empty() ? FromJson(a.json_in) : FromFile(a.file);
  }
  if (AnyCpTargetTyped(a) && AnyCpComponentTyped(a))
    throw UsageError("--c1",
                     "give the targets (as cp design) or the components (as cp "
                     "analyze), not both");
  CpSource source;
  try {
    source.design = BuildChargePumpDesign(TypedCpInputs(a));
  } catch (const ChargePumpInputError& e) {
    throw CpRefusal(source.origin, e.key(), e.reason());
  }
  source.inputs = CpDesignJson(source.design);
  return source;
}

}  // namespace lokr::cli
