#!/usr/bin/python3
"""The tolerance trials' peer: the six figures of a trial of the worked example (PM 45
deg at 1 kHz, N 100, R2 1 kOhm; R 1 %, C 5 %, KV 20 %) for a whole batch of trials at
once in numpy, on one core: the unity gain by bisection on log f, the phase margin there,
both gain margins (the high one by bisection on log f for the phase crossover), the
lock-in range and the damping. Run beside BM_ToleranceTrials (see bench/README.md);
prints the trials a second, the best of several batches."""

import math
import os
import time

os.environ.setdefault("OMP_NUM_THREADS", "1")
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import numpy as np  # noqa: E402

# The worked example as `lokr design --json` gives it.
R1, C1, R2, C2 = 11168.238, 3.9582628e-07, 1000.0, 6.399347e-08
KV = 5.0e6 * 2 * math.pi  # rad/s/V
KD, KA, N, KO = 0.2, 1.0, 100.0, 1.0e5
BO, BV, FR = 1500.0, 1.0e6, 50000.0
KL = 1.0  # detector type 1
TOLERANCES = np.array([0.01, 0.05, 0.01, 0.05, 0.20, 0.0])  # R1 C1 R2 C2 KV KD
STEPS = 32  # bisections: a bracket of 2^8 in f narrowed to a float's step, 2^-24


def open_loop_gain(f, t1, t2, t3, k):
    w = 2 * math.pi * f
    to = 0.5 / (BO * math.pi)
    tv = 0.5 / (BV * math.pi)
    ko1 = KO + 1
    a4 = to * t1 * t3 * tv
    a3 = ((t1 + t2 + t3) * to + ko1 * t1 * t3) * tv + to * t1 * t3
    a2 = (ko1 * t1 + to + t2 + t3) * tv + (t1 + t2 + t3) * to + ko1 * t1 * t3
    a1 = ko1 * t1 + to + t2 + t3 + tv
    w2 = w * w
    re = w2 * (w2 * a4 - a2) + 1
    im = (w2 * a3 - a1) * w
    nm = np.sqrt((w * (t2 + t3)) ** 2 + 1)
    xd = f * (N - 1) / (FR * N)
    return KO / (w * np.hypot(re, im)) * k * nm * np.exp(-xd)


def phase(f, t2, t3):
    w = 2 * math.pi * f
    return np.arctan(w * t2) - np.arctan(w * t3) - np.arctan(f / BV + f * (N - 1) / (FR * N))


def bisect_log(above, low, high):
    """The f in [low, high] where above(f) turns false, by bisection on log f."""
    lo, hi = np.log(low), np.log(high)
    for _ in range(STEPS):
        mid = 0.5 * (lo + hi)
        up = above(np.exp(mid))
        lo = np.where(up, mid, lo)
        hi = np.where(up, hi, mid)
    return np.exp(0.5 * (lo + hi))


def trials(n, rng):
    d = rng.uniform(-1, 1, size=(6, n))
    r1, c1, r2, c2, kv, kd = (
        v * (1 + t * d[k]) for k, (v, t) in enumerate(zip((R1, C1, R2, C2, KV, KD), TOLERANCES))
    )
    t1, t2, t3 = r1 * c1, r2 * c1, r2 * c2
    k = KA * kv * kd / N
    bwt = 1 / (2 * math.pi * np.sqrt(t2 * t3))
    fo = bisect_log(lambda f: open_loop_gain(f, t1, t2, t3, k) >= 1, bwt / 16, bwt * 16)
    pm = np.degrees(phase(fo, t2, t3))
    gml = 20 * np.log10(KO * t1)
    fx = bisect_log(lambda f: phase(f, t2, t3) > 0, bwt, bwt * 256)
    wx = 2 * math.pi * fx
    mag = k * np.sqrt((wx * t2) ** 2 + 1) / np.hypot(wx * wx * t1, wx**3 * t1 * t3)
    gmh = -20 * np.log10(mag)
    wn = np.sqrt(k / t1)
    lock_in = KL / (t1 + t3) * k * t2 / (2 * math.pi)
    damping = np.sqrt(t2 * t2 - t3 * t3) * wn / 2
    return fo, pm, gml, gmh, lock_in, damping


if __name__ == "__main__":
    rng = np.random.default_rng(1)
    batch = 100000
    figures = trials(batch, rng)
    best = math.inf
    for _ in range(5):
        start = time.perf_counter()
        trials(batch, rng)
        best = min(best, time.perf_counter() - start)
    means = ", ".join(f"{np.mean(v):.6g}" for v in figures)
    print(f"numpy peer: {batch / best:,.0f} trials/s on one core (means {means})")
