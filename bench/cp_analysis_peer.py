#!/usr/bin/env python3
"""The charge-pump benchmarks beside a numpy computation of the same figures.

Usage, from the repository after building with -DLOKR_BENCH=ON (not run by CI):

    /usr/bin/python3 bench/cp_analysis_peer.py [--build build] [--runs 300]

It runs

    build/bench/lokr_bench --benchmark_filter='BM_ChargePump(Synthesis|Analysis)/' \
        --benchmark_format=json

(bench/chargepump_bench.cpp: the published third-order targets, T43 0.4 at order 4, for
every filter), then computes the same figures per loop with numpy on one core and prints
both times a loop and their ratio:

- synthesis (passive orders 2 and 3, whose components follow from the targets alone; the
  other kinds' free choices are LOKR's rule): the time constants, T1 by bisection for
  order 3, A0..A2 and the components;
- analysis of the components `build/lokr cp design --json` gives (every kind): the
  polynomials of Z from the components, its poles by numpy.roots, fc by bisection on log f,
  the phase margin from the factors, the gain margin where the phase crosses -180 deg
  (bisection), the closed-loop peak (golden section on log f) and its -3 dB point above it
  (bisection).

Each numpy figure is compared with the one LOKR printed and the largest difference shown
(the closed-loop peak is flat: its place agrees to about the root of the rounding), so the
two sides compute the same thing. Needs numpy (Debian: python3-numpy).
"""
import argparse
import json
import math
import pathlib
import subprocess
import time

import numpy as np

TWO_PI = 2 * math.pi
KINDS = [("passive", 2), ("passive", 3), ("passive", 4), ("active", 2), ("active", 3)]
# The benchmark's loop and targets (chargepump_bench.cpp), the lokr cp defaults.
KPHI, KVCO, N, FPFD = 5e-3, 105e6, 5800.0, 1e6
FC, PM_DEG, GAMMA, T31 = 60.6e3, 54.5, 1.136, 0.6


# --- synthesis --------------------------------------------------------------------------

def bisect(fn, lo, hi):
    """The root of fn between lo and hi (signs differ), to the last bit of a double."""
    f_lo = fn(lo)
    while True:
        mid = 0.5 * (lo + hi)
        if mid <= lo or mid >= hi:
            return mid
        if (fn(mid) > 0) == (f_lo > 0):
            lo, f_lo = mid, fn(mid)
        else:
            hi = mid


def synthesize(order):
    wc, phi = TWO_PI * FC, np.radians(PM_DEG)
    if order == 2:
        tp = np.tan(phi)
        T1 = (np.sqrt((1 + GAMMA) ** 2 * tp * tp + 4 * GAMMA) - (1 + GAMMA) * tp) / (2 * wc)
        T3 = 0.0
        T2 = GAMMA / (wc * wc * T1)
    else:
        def margin(T1):
            T2 = GAMMA / (wc * wc * (T1 + T31 * T1))
            return np.arctan(wc * T2) - np.arctan(wc * T1) - np.arctan(wc * T31 * T1) - phi
        T1 = bisect(margin, 1e-3 / wc, 1 / wc)
        T3 = T31 * T1
        T2 = GAMMA / (wc * wc * (T1 + T3))
    A0 = KPHI * KVCO / (wc * wc * N) * np.sqrt(
        (1 + (wc * T2) ** 2) / ((1 + (wc * T1) ** 2) * (1 + (wc * T3) ** 2)))
    if order == 2:
        C1 = A0 * T1 / T2
        C2 = A0 - C1
        return {"c1_f": C1, "c2_f": C2, "r2_ohm": T2 / C2}
    A1, A2 = A0 * (T1 + T3), A0 * T1 * T3
    C1 = A2 / T2 ** 2 * (1 + np.sqrt(1 + T2 / A2 * (T2 * A0 - A1)))
    C3 = (-T2 ** 2 * C1 ** 2 + T2 * A1 * C1 - A2 * A0) / (T2 ** 2 * C1 - A2)
    C2 = A0 - C1 - C3
    return {"c1_f": C1, "c2_f": C2, "r2_ohm": T2 / C2, "c3_f": C3,
            "r3_ohm": A2 / (C1 * C3 * T2)}


# --- analysis ---------------------------------------------------------------------------

def denominator(form, order, c):
    """A(s) of Z = (1 + s T2) / (s A(s)), highest power first, and T2."""
    C1, C2, R2 = c["c1_f"], c["c2_f"], c["r2_ohm"]
    if form == "active" or order == 2:
        a = np.array([C1 * C2 * R2, C1 + C2])
        if order == 3:  # the R3-C3 pole after the op-amp
            a = np.polymul(a, [c["r3_ohm"] * c["c3_f"], 1.0])
        return a, R2 * C2
    C3, R3 = c["c3_f"], c["r3_ohm"]
    if order == 3:
        return np.array([C1 * C2 * C3 * R2 * R3,
                         C2 * R2 * (C1 + C3) + C3 * R3 * (C1 + C2),
                         C1 + C2 + C3]), R2 * C2
    C4, R4 = c["c4_f"], c["r4_ohm"]
    return np.array([C1 * C2 * C3 * C4 * R2 * R3 * R4,
                     C1 * C2 * R2 * R3 * (C3 + C4)
                     + C4 * R4 * (C2 * C3 * R3 + C1 * C3 * R3 + C1 * C2 * R2 + C2 * C3 * R2),
                     C2 * R2 * (C1 + C3 + C4) + R3 * (C1 + C2) * (C3 + C4)
                     + C4 * R4 * (C1 + C2 + C3),
                     C1 + C2 + C3 + C4]), R2 * C2


def log_bisect(fn, lo, hi):
    return math.exp(bisect(lambda x: fn(math.exp(x)), math.log(lo), math.log(hi)))


def analyze(form, order, c):
    a, T2 = denominator(form, order, c)
    K = KPHI * KVCO / N
    poles = np.roots(a).real  # real and negative for these ladders
    T = -1 / poles

    def G(f):
        s = 1j * TWO_PI * f
        return K * (1 + s * T2) / (s * s * np.polyval(a, s))

    def margin_rad(f):  # 180 deg + arg G, followed from far below every corner
        w = TWO_PI * f
        return np.arctan(w * T2) - np.sum(np.arctan(w * T))

    def closed(f):
        g = G(f)
        return abs(g / (1 + g))

    fc = log_bisect(lambda f: abs(G(f)) - 1, 1.0, 1e12)
    out = {"fc_hz": fc, "pm_deg": np.degrees(margin_rad(fc))}
    if len(T) >= 2:
        hi = fc
        while margin_rad(hi) > 0:
            hi *= 10
        f180 = log_bisect(margin_rad, fc, hi)
        out["phase_crossover_hz"] = f180
        out["gain_margin_db"] = -20 * np.log10(abs(G(f180)))
    # The peak by golden section on log f below fc's decade end.
    lo, hi = math.log(fc / 1000), math.log(fc * 10)
    r = (math.sqrt(5) - 1) / 2
    while hi - lo > 1e-10:
        x1, x2 = hi - r * (hi - lo), lo + r * (hi - lo)
        if closed(math.exp(x1)) > closed(math.exp(x2)):
            hi = x2
        else:
            lo = x1
    peak = math.exp(0.5 * (lo + hi))
    out["peak_hz"] = peak
    out["peaking_db"] = 20 * np.log10(closed(peak))
    hi = peak * 10
    while closed(hi) > math.sqrt(0.5):
        hi *= 10
    out["bandwidth_3db_hz"] = log_bisect(lambda f: closed(f) ** 2 - 0.5, peak, hi)
    return out


# --- the run ----------------------------------------------------------------------------

def microseconds(fn, runs):
    best = math.inf
    for _ in range(5):
        start = time.perf_counter()
        for _ in range(runs):
            fn()
        best = min(best, (time.perf_counter() - start) / runs)
    return best * 1e6


def worst_difference(mine, lokr):
    """The figure that differs most, and by how much."""
    worst, worst_key = -1.0, ""
    for key, value in mine.items():
        other = lokr[key]
        scale = 1.0 if key.endswith("_deg") or key.endswith("_db") else abs(other)
        if abs(value - other) / scale > worst:
            worst, worst_key = abs(value - other) / scale, key
    return f"{worst:.1e} ({worst_key})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default build)")
    parser.add_argument("--runs", type=int, default=300, help="numpy runs a batch (default 300)")
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    bench = subprocess.run(
        [str(build / "bench" / "lokr_bench"),
         "--benchmark_filter=BM_ChargePump(Synthesis|Analysis)/", "--benchmark_format=json"],
        check=True, capture_output=True, text=True)
    lokr_us = {}
    for b in json.loads(bench.stdout)["benchmarks"]:
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        lokr_us[(b["name"].split("/")[0], b["label"])] = b["cpu_time"] * scale

    print(f"{'':10} {'filter':16} {'LOKR us':>9} {'numpy us':>9} {'ratio':>7}  "
          "largest difference (relative; deg and dB absolute)")
    for form, order in KINDS:
        name = f"{form} order {order}"
        design = json.loads(subprocess.run(
            [str(build / "lokr"), "cp", "design", "--order", str(order),
             *(["--active"] if form == "active" else []), "--json"],
            check=True, capture_output=True, text=True).stdout)
        components = design["components"]
        if form == "passive" and order <= 3:
            us = microseconds(lambda: synthesize(order), args.runs)
            mine = lokr_us[("BM_ChargePumpSynthesis", name)]
            print(f"{'synthesis':10} {name:16} {mine:9.3f} {us:9.1f} {us / mine:7.0f}  "
                  f"{worst_difference(synthesize(order), components)}")
        us = microseconds(lambda: analyze(form, order, components), args.runs)
        mine = lokr_us[("BM_ChargePumpAnalysis", name)]
        figures = {k: v for k, v in design["figures"].items() if v is not None}
        print(f"{'analysis':10} {name:16} {mine:9.3f} {us:9.1f} {us / mine:7.0f}  "
              f"{worst_difference(analyze(form, order, components), figures)}")


if __name__ == "__main__":
    main()
