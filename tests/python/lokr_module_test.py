#!/usr/bin/env python3
"""The Python module against the real program: every result's dict equals the JSON the
command line writes for the same inputs; failures, bad values and warnings as Python's;
numpy tables and pages; pictures; a long run stopped by Ctrl-C.

Usage: lokr_module_test.py LOKR_BINARY   (with the built package on PYTHONPATH)"""

import contextlib
import io
import json
import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import warnings
import xml.etree.ElementTree as ElementTree

import numpy as np

import lokr

LOKR = sys.argv.pop(1) if len(sys.argv) > 1 else "lokr"


def cli_json(*args):
    done = subprocess.run([LOKR, *args, "--json"], capture_output=True, text=True)
    return json.loads(done.stdout)


class InFolder(unittest.TestCase):
    """Each test in an empty folder of its own, as the command line's tests run."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="lokr-python-")
        self.previous = os.getcwd()
        os.chdir(self.folder.name)

    def tearDown(self):
        os.chdir(self.previous)
        self.folder.cleanup()


class SameAsCommandLine(InFolder):
    # (function, keyword arguments, the same call's words on the command line)
    CASES = [
        (lokr.design, {}, ["design"]),
        (lokr.design, {"pm": 60, "bw": "2.5k", "kv": 1e7, "detector": 6},
         ["design", "--pm", "60", "--bw", "2.5k", "--kv", "1e7", "--detector", "6"]),
        (lokr.design, {"standard": (10e3, 470e-9, 1e3, 68e-9)},
         ["design", "--standard", "10000.0,4.7e-07,1000.0,6.8e-08"]),
        (lokr.analyze, {"r1": "11k", "c1": "390n", "r2": "1k", "c2": "68n"},
         ["analyze", "--r1", "11k", "--c1", "390n", "--r2", "1k", "--c2", "68n"]),
        (lokr.sweep, {"points": 7, "from_": 10, "to": "1M"},
         ["sweep", "--points", "7", "--from", "10", "--to", "1M"]),
        (lokr.standard, {"series": "E12"}, ["standard", "--series", "E12"]),
        (lokr.tolerance, {"trials": 500, "r_tol": 2, "spread": "gaussian"},
         ["tolerance", "--trials", "500", "--r-tol", "2", "--spread", "gaussian"]),
        (lokr.noise, {"vco": "-90@100k", "points": 20},
         ["noise", "--vco", "-90@100k", "--points", "20"]),
        (lokr.cp.design, {}, ["cp", "design"]),
        (lokr.cp.design, {"order": 4, "fc": "50k", "pm": 50},
         ["cp", "design", "--order", "4", "--fc", "50k", "--pm", "50"]),
        (lokr.cp.analyze, {"c1": "1n", "r2": "10k", "c2": "10n", "c3": "100p", "r3": "5k"},
         ["cp", "analyze", "--c1", "1n", "--r2", "10k", "--c2", "10n", "--c3", "100p",
          "--r3", "5k"]),
        (lokr.cp.sweep, {"points": 9}, ["cp", "sweep", "--points", "9"]),
        (lokr.cp.standard, {"series": "E12", "order": 4},
         ["cp", "standard", "--series", "E12", "--order", "4"]),
        (lokr.cp.tolerance, {"trials": 400, "icp_tol": 2, "threads": 2},
         ["cp", "tolerance", "--trials", "400", "--icp-tol", "2", "--threads", "2"]),
        (lokr.cp.noise, {"mash": 3, "band": (1e3, 100e3), "leakage": "1n"},
         ["cp", "noise", "--mash", "3", "--band", "1000.0:100000.0", "--leakage", "1n"]),
        (lokr.cp.optimize, {"pm": "45:65"}, ["cp", "optimize", "--pm", "45:65"]),
        (lokr.optimize, {}, ["optimize"]),
    ]

    def test_every_result_is_the_command_lines_json(self):
        for function, kwargs, words in self.CASES:
            with self.subTest(words=" ".join(words)), warnings.catch_warnings():
                warnings.simplefilter("ignore", lokr.LoopWarning)
                # As texts: the same keys in the same order, each number of the same type.
                self.assertEqual(json.dumps(function(**kwargs).to_dict()),
                                 json.dumps(cli_json(*words)))

    def test_a_measured_spectrum_is_read_as_the_command_line_reads_it(self):
        pathlib.Path("SPECTRUM.TXT").write_text("1e4 -65\n1e5 -92\n1e6 -115\n1e7 -135\n")
        self.assertEqual(json.dumps(lokr.jitter("SPECTRUM.TXT", carrier="2G").to_dict()),
                         json.dumps(cli_json("jitter", "SPECTRUM.TXT", "--carrier", "2G")))

    def test_a_saved_design_is_read_back_by_name(self):
        lokr.design(bw=2000, o="demo")
        self.assertTrue(pathlib.Path("DEMO.LKR").is_file())
        self.assertEqual(lokr.analyze("demo").to_dict(), cli_json("analyze", "demo"))

    def test_texts_are_the_command_lines_output(self):
        for function, words in [(lokr.netlist, ["netlist"]), (lokr.cp.netlist, ["cp", "netlist"]),
                                (lokr.report, ["report"])]:
            with self.subTest(words=" ".join(words)):
                done = subprocess.run([LOKR, *words], capture_output=True, text=True)
                if words == ["report"]:  # stamped with the time it was printed
                    self.assertEqual(function().splitlines()[5:], done.stdout.splitlines()[5:])
                else:
                    self.assertEqual(function(), done.stdout)


class Errors(InFolder):
    def test_a_numbered_failure_is_a_failure_with_its_number_and_text(self):
        with self.assertRaises(lokr.Failure) as caught:
            lokr.analyze("nosuch")
        self.assertEqual(caught.exception.number, 53)
        self.assertEqual(caught.exception.text, "File not Found")

    def test_a_bad_value_names_the_parameter(self):
        for kwargs, name in [({"bw": "x"}, "bw"), ({"r_tol": 150}, "r_tol"),
                             ({"trials": 0}, "trials")]:
            with self.subTest(kwargs=kwargs), self.assertRaises(ValueError) as caught:
                lokr.tolerance(**kwargs)
            self.assertTrue(str(caught.exception).startswith(name + ": "), caught.exception)

    def test_an_unknown_parameter_is_a_type_error(self):
        with self.assertRaises(TypeError):
            lokr.design(bandwidth=1000)

    def test_warnings_come_through_the_warnings_module_with_their_codes(self):
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            result = lokr.design(pm=95)
        self.assertEqual([w.message.code for w in caught], [3])
        self.assertTrue(all(issubclass(w.category, lokr.LoopWarning) for w in caught))
        self.assertEqual(result.status, "stopped")

    def test_nothing_reaches_the_console(self):
        with tempfile.TemporaryFile() as sink:
            saved = [os.dup(1), os.dup(2)]
            os.dup2(sink.fileno(), 1)
            os.dup2(sink.fileno(), 2)
            try:
                with warnings.catch_warnings(), contextlib.suppress(lokr.Failure, ValueError):
                    warnings.simplefilter("ignore")
                    lokr.design(pm=95)
                    for function in [getattr(lokr, n) for n in lokr.__all__[4:]] + [
                            getattr(lokr.cp, n) for n in lokr.cp.__all__]:
                        if function.__name__ == "plot":
                            function(o="picture.svg")
                        elif function.__name__ in ("tolerance", "optimize"):
                            function(trials=50) if function.__name__ == "tolerance" else function()
                        else:
                            with contextlib.suppress(lokr.Failure):  # jitter wants a file
                                function()
                    lokr.cp.standard(pick=1, o="SNAP")
                    lokr.analyze("nosuch")
                    lokr.design(bw="x")
            finally:
                os.dup2(saved[0], 1)
                os.dup2(saved[1], 2)
            sink.seek(0)
            self.assertEqual(sink.read(), b"")


class Arrays(InFolder):
    def test_a_sweep_is_a_table_of_its_rows(self):
        rows = lokr.sweep(points=11).sweep
        self.assertEqual(rows.shape, (11,))
        self.assertIn("f_hz", rows.dtype.names)
        self.assertTrue(all(rows.dtype[name] == np.float64 for name in rows.dtype.names))
        self.assertTrue(np.all(np.diff(rows["f_hz"]) > 0))

    def test_a_table_holds_the_numbers_its_dict_holds(self):
        for result in (lokr.sweep(), lokr.sweep(points=13, from_=7), lokr.cp.sweep(points=9)):
            rows = result.sweep
            listed = result.to_dict()["sweep"]
            self.assertEqual(len(rows), len(listed))
            for name in rows.dtype.names:
                want = [np.nan if row[name] is None else float(row[name]) for row in listed]
                np.testing.assert_array_equal(rows[name], np.array(want))

    def test_the_plot_screen_is_its_page_of_colour_indices(self):
        page = lokr.plot(screen=True)
        self.assertEqual((page.shape, page.dtype), ((350, 640), np.uint8))
        self.assertLess(int(page.max()), 16)
        self.assertGreater(len(np.unique(page)), 2)

    def test_attribute_access_reads_the_parts(self):
        result = lokr.design()
        self.assertEqual(result.design.r1_ohm, result.to_dict()["design"]["r1_ohm"])
        with self.assertRaises(AttributeError):
            _ = result.no_such_part


class Pictures(InFolder):
    def test_svg_text_file_and_notebook_picture(self):
        ElementTree.fromstring(lokr.plot())
        ElementTree.fromstring(lokr.plot(tolerance=True, trials=200))
        ElementTree.fromstring(lokr.design(bw=2000)._repr_svg_())
        self.assertEqual(lokr.plot(o="bode.png"), "bode.png")
        self.assertEqual(pathlib.Path("bode.png").read_bytes()[:8], b"\x89PNG\r\n\x1a\n")


class Interrupt(InFolder):
    def test_ctrl_c_stops_a_long_run_and_the_next_call_works(self):
        def press_ctrl_c():
            time.sleep(0.2)
            os.kill(os.getpid(), signal.SIGINT)

        threading.Thread(target=press_ctrl_c).start()
        with self.assertRaises(KeyboardInterrupt):
            lokr.tolerance(trials=1000000, threads=1)
        self.assertEqual(lokr.tolerance(trials=100).tolerance.trials, 100)


class Stubs(unittest.TestCase):
    def test_the_package_is_typed_and_its_stubs_name_every_parameter(self):
        import ast
        import inspect
        package = pathlib.Path(lokr.__file__).parent
        self.assertTrue((package / "py.typed").is_file())
        stubs = ast.parse((package / "__init__.pyi").read_text())
        functions = {f.name: f for f in stubs.body if isinstance(f, ast.FunctionDef)}
        for name in ["design", "analyze", "sweep", "standard", "tolerance", "noise", "plot"]:
            with self.subTest(name=name):
                stub = {a.arg for a in functions[name].args.kwonlyargs}
                self.assertEqual(stub, set(inspect.signature(getattr(lokr, name)).parameters)
                                 - {"file"})
        self.assertIn("r_tol", inspect.signature(lokr.tolerance).parameters)
        ast.parse((package / "cp.pyi").read_text())


if __name__ == "__main__":
    unittest.main()
