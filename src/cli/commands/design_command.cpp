#include "cli/commands/design_command.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "cli/command_output.h"
#include "cli/commands/finished_design.h"
#include "cli/design_json.h"
#include "cli/options/output_format.h"
#include "cli/text_output.h"
#include "cli/value_readers.h"
#include "core/failure.h"
#include "files/design_file.h"

namespace lokr::cli {

namespace {

struct FiguresOptions {
  DesignOptions design;
  std::string output_name;  // -o
  bool json = false;
};

int PrintDesign(const std::string& command, const FiguresOptions& a, const std::string& output_file,
                const Json& inputs, const DesignRun& run) {
  if (!output_file.empty()) {
    try {
      WriteDesignFile(std::filesystem::current_path(), output_file,
                      DesignFileText(DesignFileValues(run.ds)));
    } catch (const Failure& f) {
      return ReportFailure(f.number());
    }
  }
  Json out = DesignJson(command, inputs, run);
  if (!output_file.empty()) out["saved"] = output_file;
  if (a.json)
    PrintJson(std::move(out));
  else
    Print(DesignText(run));
  if (!output_file.empty() && !a.json) Print("Saved " + output_file + "\n");
  return 0;
}

int RunFigures(const std::string& command, const FiguresOptions& a) {
  std::string output_file;
  if (!a.output_name.empty()) output_file = DesignFileName("-o", a.output_name);
  return RunToResults(command, a.design, a.json, [&](const Json& inputs, const DesignRun& run) {
    return PrintDesign(command, a, output_file, inputs, run);
  });
}

}  // namespace

void SetUpFiguresCommand(CLI::App& sub, CommandRun& run,
                         void (*add_source)(CLI::App& sub, DesignOptions& design)) {
  auto a = MakeOptions<FiguresOptions>(run);
  add_source(sub, a->design);
  AddAnalysisFlags(sub, a->design.flags);
  sub.add_option("-o", a->output_name, "save NAME.LKR in the current folder, as F5 does")
      ->type_name("NAME");
  AddJsonFlag(sub, a->json);
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunFigures(command, *a); });
}

void SetUpDesignCommand(CLI::App& sub, CommandRun& run) {
  SetUpFiguresCommand(sub, run, [](CLI::App& app, DesignOptions& design) {
    AddNewDesignParameters(app, design.parameters);
  });
}

}  // namespace lokr::cli
