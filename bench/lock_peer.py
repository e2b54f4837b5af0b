#!/usr/bin/env python3
"""A pure-Python peer of BM_LockThirdOrderPassive1ms (bench/lock_bench.cpp): the same
third-order passive loop (2 GHz, N 40 -> 50 at t = 0, fpfd 50 MHz, 200 uA, Kvco 100 MHz/V)
simulated for 1 ms, event-driven with exact exponential steps, the way an open Python
simulator does it. Prints its detector cycles a second, to set beside the benchmark's:

  build/bench/lokr_bench --benchmark_filter=Lock && /usr/bin/python3 bench/lock_peer.py

The filter is its node equations (C1; R2 to C2; R3 to C3, the VCO input) as x' = A x + b i,
diagonalised once with numpy; each interval of constant pump current then advances every
mode by math.exp, and the divider's edge is a Newton root of the VCO phase.
"""
import math
import time

import numpy as np

C1, C2, R2 = 7.7529592089524139e-12, 1.3289308050495547e-10, 6658.1134094467216
C3, R3 = 3.0969450786101361e-12, 15749.256074638926
ICP, KVCO, FPFD, N_FROM, N_TO = 200e-6, 100e6, 50e6, 40, 50
DURATION = 1e-3

# States: the voltages on C1 (pump node), C2 and C3 (VCO input).
A = np.array([
    [-(1 / R2 + 1 / R3) / C1, 1 / (R2 * C1), 1 / (R3 * C1)],
    [1 / (R2 * C2), -1 / (R2 * C2), 0.0],
    [1 / (R3 * C3), 0.0, -1 / (R3 * C3)],
])
B = np.array([1 / C1, 0.0, 0.0])
lam, V = np.linalg.eig(A)
lam, V = lam.real, V.real
W = np.linalg.inv(V)
b_modes = [float(x) for x in W @ B]
c_modes = [float(x) for x in V[2]]  # v = C3's voltage
lams = [float(x) for x in lam]


def advance(z, i, h):
    """Modes after h at current i, and the integral of v over h."""
    out, integral = [], 0.0
    for k in range(3):
        lk, bk = lams[k], b_modes[k] * i
        if abs(lk * h) < 1e-12:  # the integrator
            zn = z[k] + bk * h
            integral += c_modes[k] * (z[k] * h + 0.5 * bk * h * h)
        else:
            e = math.exp(lk * h)
            zn = z[k] * e + bk * (e - 1) / lk
            integral += c_modes[k] * (z[k] * (e - 1) / lk + bk * ((e - 1) / lk - h) / lk)
        out.append(zn)
    return out, integral


def voltage(z):
    return sum(c * x for c, x in zip(c_modes, z))


def run():
    f_lock = N_FROM * FPFD
    period = 1 / FPFD
    z = [0.0, 0.0, 0.0]
    t, phase, ratio = 0.0, 0.0, N_TO
    up = dn = True
    reset_at, ref_edges, cycles = 0.0, 0, 0
    while t < DURATION:
        next_ref = (ref_edges + 1) * period
        t_end = min(next_ref, reset_at, DURATION)
        i = (ICP if up else 0.0) - (ICP if dn else 0.0)
        need = ratio - phase
        v = voltage(z)
        z_end, integral = advance(z, i, t_end - t)
        gained = f_lock * (t_end - t) + KVCO * integral
        if gained < need:
            z, phase, t = z_end, phase + gained, t_end
            if t == reset_at:
                up = dn = False
                reset_at = math.inf
            if t == next_ref:
                ref_edges += 1
                cycles += 1
                if reset_at == math.inf:
                    up = True
                    if dn:
                        reset_at = t
            continue
        h = need / (f_lock + KVCO * v)
        lo, hi = 0.0, t_end - t
        for _ in range(100):
            h = min(max(h, lo), hi)
            zh, integral = advance(z, i, h)
            g = f_lock * h + KVCO * integral - need
            if g < 0:
                lo = h
            else:
                hi = h
            step = g / (f_lock + KVCO * voltage(zh))
            h -= step
            if abs(step) < 1e-15:
                break
        z, phase, t = zh, phase + g + need - ratio, t + h
        ratio = N_TO
        if reset_at == math.inf:
            dn = True
            if up:
                reset_at = t
    return cycles


start = time.perf_counter()
cycles = run()
elapsed = time.perf_counter() - start
print(f"lock_peer.py: {cycles} detector cycles in {elapsed * 1e3:.0f} ms, "
      f"{cycles / elapsed:,.0f} cycles a second")
