// lokr report: the printed report of a design, to standard output or to the first
// printer as the option menu sends it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cli/command_output.h"
#include "cli/commands/finished_design.h"
#include "cli/commands/sub_commands.h"
#include "cli/value_readers.h"
#include "core/failure.h"
#include "files/config_files.h"
#include "platform/clock.h"
#include "platform/system_printers.h"
#include "report/detector_names.h"
#include "report/report_text.h"

namespace lokr::cli {

namespace {

struct ReportOptions {
  DesignOptions design;
  bool printer = false;
  std::string at;
};

// The option menu's report: DISPLAY.CFG's form feed when the file is in the current
// folder, the detector heading the results page shows, and the time now.
int PrintReport(const ReportOptions& a, const std::optional<WallTime>& at, const DesignRun& run) {
  DisplayConfig display;
  try {
    ReadDisplayConfig(std::filesystem::current_path(), display);
  } catch (const Failure& f) {
    if (f.number() != error::kFileNotFound) throw;
  }
  std::string heading;
  int column = 0;
  if (const DetectorNames* d = FindDetectorNames(run.ds.DetectorType)) {
    heading = std::string(d->heading);
    column = d->heading_column;
  }
  SystemClock clock;
  const std::string text = ReportText(
      ReportInputs{run.ds, heading, column, display.FormFeedSetting, at ? *at : clock.Now()});
  if (!a.printer) {
    Print(text);
    return 0;
  }
  auto printers = MakeSystemPrinters(std::filesystem::current_path());
  std::unique_ptr<PrinterPort> port = printers->Open(1);
  port->Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  port->Close();
  return 0;
}

int RunReport(const std::string& command, const ReportOptions& a) {
  std::optional<WallTime> at;
  if (!a.at.empty()) at = WallTimeOf(a.at);
  return RunToResults(command, a.design, false,
                      [&](const Json&, const DesignRun& run) { return PrintReport(a, at, run); });
}

}  // namespace

void SetUpReportCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<ReportOptions>(run);
  AddDesignOptions(sub, a->design);
  sub.add_flag("--printer", a->printer,
               "send it to the first printer as the option menu does (LOKR_LPT1, else "
               "LPT1.PRN in the current folder) instead of standard output");
  sub.add_option("--at", a->at, "the date and time to print instead of now")
      ->type_name("YYYY-MM-DDTHH:MM:SS");
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunReport(command, *a); });
}

}  // namespace lokr::cli
