#include "cli/commands/command_table.h"

#include "cli/chargepump/cp_command.h"
#include "cli/commands/sub_commands.h"

namespace lokr::cli {

namespace {

constexpr SubCommand kSubCommands[] = {
    {"design", "a new design from the loop's parameters and R2 or standard values",
     "A new design from the loop's parameters, as parameter entry takes them", SetUpDesignCommand},
    {"analyze", "an existing filter, a design file (NAME.LKR) or a design as JSON",
     "An existing filter and loop, a design file or a design as JSON", SetUpAnalyzeCommand},
    {"sweep", "the Bode sweep as a table (--csv, --json)", "The Bode sweep of a design as a table",
     SetUpSweepCommand},
    {"report", "the printed report, to standard output or a printer",
     "The printed report of a design", SetUpReportCommand},
    {"netlist", "an ngspice deck of the loop filter", "An ngspice deck of a design's loop filter",
     SetUpNetlistCommand},
    {"standard", "E-series standard values for R1, C1, C2, ranked; --pick N takes one",
     "E-series standard values for a design's R1, C1 and C2, best first", SetUpStandardCommand},
    {"tolerance", "the figures' spread over the parts' tolerances, and the corners",
     "Random trials of a design over its parts' tolerances", SetUpToleranceCommand},
    {"noise", "phase noise at the output from each source; integrated jitter",
     "Phase noise and jitter of a design's loop", SetUpNoiseCommand},
    {"plot",
     "the Bode plot, step response, tolerance histograms or phase noise as an SVG, PDF or PNG "
     "picture",
     "The Bode plot, the step response, the tolerance histograms or the phase noise of a design "
     "as a picture",
     SetUpPlotCommand},
    {"optimize", "the loop bandwidth of least integrated jitter for the noise sources",
     "The loop bandwidth (and phase margin) of least integrated jitter for a design's sources",
     SetUpOptimizeCommand},
    {"jitter", "the integrated phase error and jitter of a measured spectrum",
     "The integrated phase error and jitter of a measured phase-noise spectrum",
     SetUpJitterCommand},
    {"lock", "a frequency jump in time: lock time, slips, beside FL, TL, FP and TP",
     "A frequency jump of a design's loop simulated in time with its detector", SetUpLockCommand},
    {"cp",
     "charge-pump loops: design, analyze, sweep, netlist, standard, tolerance, plot, noise, "
     "optimize, lock",
     "Charge-pump loops: a filter synthesised or given, its figures, sweep and deck, standard "
     "values, tolerances, pictures, phase noise and least jitter, lock time",
     SetUpChargePumpCommand},
};

}  // namespace

std::span<const SubCommand> SubCommands() { return kSubCommands; }

}  // namespace lokr::cli
