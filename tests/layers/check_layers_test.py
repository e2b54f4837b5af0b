#!/usr/bin/env python3
"""The include check: the real tree passes; a small tree with each kind of fault fails."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-layers"

# (files of a fixture tree under src/, expected exit status)
CASES = [
    ({"engine/a.cpp": '#include "core/failure.h"\n#include <cmath>\n'}, 0),
    ({"engine/a.cpp": '#include "platform/clock.h"\n'}, 1),  # the engine knows no platform
    ({"engine/a.h": '  #  include "text/number_format.h"\n'}, 1),  # nor the number text
    ({"loop/a.h": '#include "core/failure.h"\n#include "loop/part.h"\n'}, 0),
    ({"loop/a.h": '#include "engine/design_state.h"\n'}, 1),  # the seam knows no family
    ({"loop/a.h": '#include "text/engineering_text.h"\n'}, 1),
    ({"engine/a.cpp": '#include "loop/figure_evaluator.h"\n'}, 0),  # a family implements it
    ({"tolerance/a.cpp": '#include "loop/part.h"\n'}, 0),  # and the analyses take it
    ({"files/a.cpp": '#include "engine/design_state.h"\n'}, 0),  # only the design state
    ({"files/a.cpp": '#include "engine/synthesis.h"\n'}, 1),
    ({"files/a.cpp": '#include "noise/noise_settings.h"\n'}, 0),  # the settings alone
    ({"files/a.cpp": '#include "noise/phase_noise.h"\n'}, 1),
    ({"platform/sdl/a.cpp": '#include "screens/app.h"\n'}, 1),
    ({"screens/a.cpp": '#include "app/screen_chain.h"\n'}, 1),
    ({"plots/a.cpp": '#include "results/report.h"\n#include "dump/screen_dump.h"\n'}, 0),
    ({"screens/a.cpp": '#include "results/report.h"\n'}, 1),  # the shared screens are below
    ({"results/a.cpp": '#include "plots/bode_plot.h"\n'}, 1),  # the plots are on top
    ({"dump/a.cpp": '#include "results/report.h"\n'}, 1),
    ({"app/a.cpp": '#include "screens/app.h"\n#include "results/report.h"\n'}, 0),
    ({"report/a.cpp": '#include "engine/design_state.h"\n#include "text/figure_units.h"\n'}, 0),
    ({"report/a.cpp": '#include "screens/app.h"\n'}, 1),  # the report knows no screen
    ({"report/a.cpp": '#include "platform/clock.h"\n'}, 1),
    ({"printout/a.cpp": '#include "platform/graphics_screen.h"\n#include "files/config_files.h"\n'},
     0),
    ({"printout/a.cpp": '#include "screens/app.h"\n'}, 1),  # the dump's bytes know no screen
    ({"chargepump/a.cpp": '#include "core/failure.h"\n#include "chargepump/filter.h"\n'}, 0),
    ({"chargepump/a.cpp": '#include "engine/design_state.h"\n'}, 1),  # beside the engine
    ({"chargepump/a.h": '#include "loop/loop_response.h"\n'}, 0),  # on the seam
    ({"chargepump/a.cpp": '#include "text/engineering_text.h"\n'}, 1),  # no number text
    ({"pictures/a.cpp": '#include "chargepump/analysis.h"\n'}, 0),  # its charts
    ({"chargepump/a.cpp": '#include "loop/figure_evaluator.h"\n'}, 0),  # on the seam
    ({"chargepump/a.cpp": '#include "loop/noise_model.h"\n'}, 0),  # its noise on the seam
    ({"chargepump/a.cpp": '#include "noise/phase_noise.h"\n'}, 1),  # not the analysis
    ({"pictures/a.cpp": '#include "chargepump/analysis.h"\n'}, 0),  # its charts
    ({"chargepump/a.cpp": '#include "pictures/canvas.h"\n'}, 1),
    ({"pages/a.cpp": '#include "engine/bode_sweep.h"\n#include "platform/graphics_screen.h"\n'
                     '#include "files/config_files.h"\n#include "text/number_format.h"\n'}, 0),
    ({"pages/a.cpp": '#include "screens/app.h"\n'}, 1),  # the painter knows no screen
    ({"pages/a.cpp": '#include "platform/console.h"\n'}, 1),  # nor a console
    ({"cli/a.cpp": '#include "pages/bode_page.h"\n#include "platform/graphics_png.h"\n'}, 0),
    ({"cli/a.cpp": '#include "platform/console.h"\n'}, 1),
    ({"plots/a.cpp": '#include "pages/bode_page.h"\n'}, 0),
    ({"chargepump/a.cpp": '#include "files/charge_pump_file.h"\n'}, 1),  # knows no file
    ({"files/a.cpp": '#include "chargepump/synthesis.h"\n'}, 0),  # its designs' files
    ({"netlist/a.cpp": '#include "chargepump/analysis.h"\n'}, 0),  # its decks
    ({"netlist/a.cpp": '#include "files/charge_pump_file.h"\n'}, 1),  # but not its files
    ({"screens/a.cpp": '#include "chargepump/analysis.h"\n'}, 0),  # its screens
    ({"pages/a.cpp": '#include "chargepump/open_loop.h"\n'}, 0),  # its plot pages
    ({"lock/a.cpp": '#include "chargepump/impedance.h"\n#include "engine/design_state.h"\n'},
     0),  # both loop families in time
    ({"lock/a.cpp": '#include "pictures/canvas.h"\n'}, 1),  # draws nothing
    ({"cli/a.cpp": '#include "lock/pump_lock.h"\n'}, 0),
    ({"cli/a.cpp": '#include "chargepump/synthesis.h"\n#include "files/charge_pump_file.h"\n'},
     0),
    ({"python/a.cpp": '#include "cli/command_line.h"\n'}, 0),  # the module runs commands
    ({"python/a.cpp": '#include "screens/app.h"\n'}, 1),  # but knows no screen
    ({"standard/a.cpp": '#include "chargepump/loop_evaluator.h"\n'}, 0),  # its candidates
    ({"standard/a.cpp": '#include "files/charge_pump_file.h"\n'}, 1),  # but not its files
    ({"core/a.cpp": '#include "a.h"\n'}, 1),  # every header is named from src/
    ({"main.cpp": "int main() {}\n"}, 1),  # no file outside a layer
    ({"newlayer/a.cpp": "\n"}, 1),  # a folder nobody placed
]


def run(root):
    return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True).returncode


def main():
    failures = []
    if run(CHECK.parents[1]) != 0:
        failures.append("the source tree itself fails the check")
    for files, expected in CASES:
        with tempfile.TemporaryDirectory() as tmp:
            for name, text in files.items():
                path = pathlib.Path(tmp) / "src" / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            status = run(tmp)
            if status != expected:
                failures.append(f"{files}: status {status}, expected {expected}")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
