#!/usr/bin/env python3
"""The Python module's calls beside scipy computing the same kind of figures, in one run.

Run from the repository after building (PYTHONPATH names the built package):

    PYTHONPATH=build/python python3 bench/python_peer.py
    build/bench/lokr_bench --benchmark_filter='DesignRunInProcess|SubCommandCaptured'

The script sets lokr.design() beside the engine's own time for the same design, measured
in the module (lokr._lokr.engine_design_seconds), both as the best of five runs of calls
in a row. The second line gives the C++ side alone: the engine (BM_DesignRunInProcess) and
the same sub-commands run in-process with their output kept (BM_*SubCommandCaptured).

The peer is scipy on prebuilt models: a type II, third-order loop's open loop
(K (1 + s T2) / (s^2 T1 (1 + s T3))) and its closed loop evaluated at 500 log-spaced
points with signal.freqresp, and its unity-gain frequency found by brentq on log f."""

import math
import timeit

import numpy as np
from scipy import optimize, signal

import lokr


def best_us(statement, number):
    return min(timeit.repeat(statement, number=number, repeat=5)) / number * 1e6


def scipy_loop():
    t1, t2, t3, k = 1e-3, 2.4e-4, 1.1e-5, 1e4
    open_loop = signal.lti([k * t2, k], [t1 * t3, t1, 0, 0])
    closed = signal.lti([k * t2, k], [t1 * t3, t1, k * t2, k])
    w = 2 * np.pi * np.logspace(0, 6, 500)

    def unity(log_f):
        return abs(signal.freqresp(open_loop, [2 * math.pi * 10**log_f])[1][0]) - 1

    def figures():
        _, g = signal.freqresp(open_loop, w)
        _, h = signal.freqresp(closed, w)
        fc = 10 ** optimize.brentq(unity, 0, 6, xtol=1e-12)
        return 20 * np.log10(np.abs(g)), np.angle(g), 20 * np.log10(np.abs(h)), fc

    return figures


def main():
    figures = scipy_loop()
    # Both as the best of five runs of calls in a row, interleaved.
    engine, module = [], []
    for _ in range(5):
        engine.append(lokr._lokr.engine_design_seconds(3000) * 1e6)
        module.append(best_us(lambda: lokr.design(r2="1k"), 3000))
    engine_us, design_us = min(engine), min(module)
    rows = [
        ("engine alone: the same design", engine_us),
        ("lokr.design(r2='1k')", design_us),
        ("  above the engine", design_us - engine_us),
        ("lokr.design().to_dict()", best_us(lambda: lokr.design().to_dict(), 2000)),
        ("lokr.cp.design()", best_us(lambda: lokr.cp.design(), 2000)),
        ("lokr.sweep().sweep (the plot's 500 points, numpy)",
         best_us(lambda: lokr.sweep().sweep, 500)),
        ("lokr.sweep(points=500).sweep (numpy)",
         best_us(lambda: lokr.sweep(points=500).sweep, 500)),
        ("scipy: 500-point open and closed loop, fc by brentq", best_us(figures, 500)),
    ]
    for name, us in rows:
        print(f"{name:55s} {us:9.1f} us")


main()
