#include "cli/chargepump/cp_command.h"

#include "cli/chargepump/cp_commands.h"
#include "cli/command_output.h"
#include "cli/early_failure.h"
#include "cli/usage_error.h"
#include "core/failure.h"

namespace lokr::cli {

namespace {

struct CpSubCommand {
  const char* name;
  const char* description;
  void (*setup)(CLI::App& sub, CommandRun& run);
};

constexpr CpSubCommand kCpSubCommands[] = {
    {"design", "A charge-pump loop's filter synthesised from its crossover and phase margin",
     SetUpCpDesignCommand},
    {"analyze", "The figures of a charge-pump loop's given filter, a design file or JSON",
     SetUpCpAnalyzeCommand},
    {"sweep", "A charge-pump loop's open loop, closed loop, error and filter over frequency",
     SetUpCpSweepCommand},
    {"netlist", "An ngspice deck of a charge-pump loop's filter", SetUpCpNetlistCommand},
    {"standard", "E-series candidates for a charge-pump loop's filter, ranked by fc and PM",
     SetUpCpStandardCommand},
    {"tolerance", "Random trials and corners of a charge-pump loop with its parts spread",
     SetUpCpToleranceCommand},
    {"plot", "A charge-pump loop's Bode plot as an SVG, PDF or PNG picture", SetUpCpPlotCommand},
    {"noise", "A charge-pump loop's phase noise from each source, its jitter and spurs",
     SetUpCpNoiseCommand},
    {"optimize", "The crossover of a charge-pump loop with the least integrated jitter",
     SetUpCpOptimizeCommand},
    {"lock", "A charge-pump loop's frequency jump in time: lock time, cycle slips, phase offset",
     SetUpCpLockCommand},
};

}  // namespace

void SetUpChargePumpCommand(CLI::App& sub, CommandRun& run) {
  sub.require_subcommand(1);
  for (const CpSubCommand& c : kCpSubCommands)
    c.setup(*sub.add_subcommand(c.name, c.description), run);
}

bool SetUpOneCpCommand(CLI::App& sub, CommandRun& run, std::string_view name) {
  for (const CpSubCommand& c : kCpSubCommands) {
    if (name != c.name) continue;
    sub.require_subcommand(1);
    c.setup(*sub.add_subcommand(c.name, c.description), run);
    return true;
  }
  return false;
}

std::string CpCommandName(const CLI::App& sub) { return "cp " + sub.get_name(); }

int RunCpCommand(const std::string& command, const std::function<int()>& run) {
  try {
    return run();
  } catch (const UsageError& e) {
    return ReportUsage(command, e);
  } catch (const EarlyFailure& f) {
    return ReportFailure(f.number, f.what);
  } catch (const Failure& f) {
    return ReportFailure(f.number());
  }
}

}  // namespace lokr::cli
