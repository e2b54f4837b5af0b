#!/usr/bin/env python3
"""The peer of bench/cp_tolerance_bench.cpp: tolerance trials of the default charge-pump
loop in vectorised numpy, on one core, reporting trials a second.

The loop is the published third-order check (5 mA, 105 MHz/V, N 5800, fpfd 1 MHz; C1
102.61 pF, C2 2.0288 nF, R2 4.379 kOhm, C3 7.0821 pF, R3 60.391 kOhm as LOKR synthesises
them for fc 60.6 kHz, PM 54.5 deg, gamma 1.136, T31 0.6), each R spread uniformly over
1 %, each C over 5 %, Kvco over 20 % and the pump's current over 2 %. Every trial: the
poles of the changed ladder, fc by bisection on log f where |G| = 1, PM there, and the gain
margin at the -180 deg point above fc, also by bisection on log f; 60 halvings each, which
takes a bracket of a few decades to the last bits of a double, as LOKR's root search does.
Then, as LOKR's trials do, the closed loop
T = G/(1+G): its peak by a grid of tenth decades from fc/100 to 10 fc and a golden-section
search on log f between the best point's neighbours (60 steps), and its -3 dB point above
the peak by bisection on log f. `--crossover-only` leaves out the closed loop, for a
comparison of fc, PM and the gain margin alone.

  /usr/bin/python3 bench/cp_tolerance_peer.py [--crossover-only] [TRIALS]   (default 1000000)

Compare its trials a second with lokr_bench's BM_ChargePumpToleranceMillionTrials/1 (a
million trials on one thread) or BM_ChargePumpTrial/0 (one trial's five figures), and with
--crossover-only against BM_ChargePumpTrial/1 (fc, PM and the gain margin); numpy's
element-wise arithmetic runs on one core.
"""
import sys
import time

import numpy as np

TWO_PI = 2.0 * np.pi
ICP, KVCO, N = 5e-3, 105e6, 5800.0
C1, C2, R2, C3, R3 = 102.61e-12, 2.0288e-9, 4379.0, 7.0821e-12, 60391.0
HALVINGS = 60
CHUNK = 100000


def spread(rng, value, tolerance, n):
    return value * (1.0 + tolerance * rng.uniform(-1.0, 1.0, n))


def trials(rng, n, crossover_only):
    c1, c2, c3 = (spread(rng, c, 0.05, n) for c in (C1, C2, C3))
    r2, r3 = (spread(rng, r, 0.01, n) for r in (R2, R3))
    kvco, icp = spread(rng, KVCO, 0.2, n), spread(rng, ICP, 0.02, n)
    # Z(s) = (1 + s T2) / (s (A0 + A1 s + A2 s^2)), the poles the roots of
    # A0 t^2 - A1 t + A2 = 0 in t.
    a0 = c1 + c2 + c3
    t2 = r2 * c2
    a1 = t2 * (c1 + c3) + c3 * r3 * (c1 + c2)
    a2 = c1 * t2 * c3 * r3
    b, c = a1 / a0, a2 / a0
    t1 = 0.5 * (b + np.sqrt(np.maximum(b * b - 4 * c, 0.0)))
    t3 = c / t1
    gain = icp * kvco / (N * a0)

    def log_gain(f):
        w = TWO_PI * f
        return (np.log(gain) - 2 * np.log(w) + 0.5 * np.log1p((w * t2) ** 2)
                - 0.5 * np.log1p((w * t1) ** 2) - 0.5 * np.log1p((w * t3) ** 2))

    def margin(f):
        w = TWO_PI * f
        return np.arctan(w * t2) - np.arctan(w * t1) - np.arctan(w * t3)

    def bisect(fun, lo, hi, positive_below):
        lo, hi = np.log(lo), np.log(hi)
        for _ in range(HALVINGS):
            mid = 0.5 * (lo + hi)
            below = (fun(np.exp(mid)) > 0) == positive_below
            lo = np.where(below, mid, lo)
            hi = np.where(below, hi, mid)
        return np.exp(0.5 * (lo + hi))

    f0 = np.sqrt(gain) / TWO_PI  # the two integrators' crossover
    fc = bisect(log_gain, f0 / 100, f0 * 100, True)
    pm = np.degrees(margin(fc))
    f180 = bisect(margin, fc, fc * 1e4, True)
    gm = -20 * np.log10(np.exp(log_gain(f180)))
    if crossover_only:
        return fc, pm, gm, None, None

    def closed_power(f):
        # G = -|G| e^(j phi), phi the margin above -180 deg.
        g = np.exp(log_gain(f))
        return g * g / (1 - 2 * g * np.cos(margin(f)) + g * g)

    x0 = np.log(fc) - 2 * np.log(10.0)
    dx = 0.1 * np.log(10.0)
    grid = np.stack([closed_power(np.exp(x0 + i * dx)) for i in range(31)])
    best = np.argmax(grid, axis=0)
    a = x0 + np.maximum(best - 1, 0) * dx
    b = x0 + np.minimum(best + 1, 30) * dx
    golden = 0.3819660112501051
    for _ in range(HALVINGS):
        u, v = a + golden * (b - a), b - golden * (b - a)
        left = closed_power(np.exp(u)) > closed_power(np.exp(v))
        b = np.where(left, v, b)
        a = np.where(left, a, u)
    f_peak = np.exp(0.5 * (a + b))
    peaking = 10 * np.log10(closed_power(f_peak))
    f3 = bisect(lambda f: closed_power(f) - 0.5, f_peak, f_peak * 100, True)
    return fc, pm, gm, f3, peaking


def main():
    args = sys.argv[1:]
    crossover_only = "--crossover-only" in args
    args = [a for a in args if a != "--crossover-only"]
    total = int(args[0]) if args else 1000000
    rng = np.random.default_rng(1)
    start = time.perf_counter()
    done = 0
    while done < total:
        n = min(CHUNK, total - done)
        fc, pm, gm, f3, peaking = trials(rng, n, crossover_only)
        done += n
    seconds = time.perf_counter() - start
    what = "fc, PM, gain margin" + ("" if crossover_only else ", -3 dB bandwidth, peaking")
    print(f"{total} trials ({what}) in {seconds:.3f} s on one core: "
          f"{total / seconds:.0f} trials/s")
    print(f"last chunk's means: fc {fc.mean():.6g} Hz (sd {fc.std(ddof=1):.4g}), "
          f"PM {pm.mean():.6g} deg, gain margin {gm.mean():.6g} dB" +
          ("" if crossover_only else
           f", bandwidth {f3.mean():.6g} Hz, peaking {peaking.mean():.6g} dB"))


if __name__ == "__main__":
    main()
