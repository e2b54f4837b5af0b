#!/usr/bin/env python3
"""The active-integrator loop's linear answer to a small reference step, for
active_lock_test.cpp (run by hand, not by ctest; needs numpy and scipy).

The loop is built from its circuit as polynomials: the feedback network Zf = 1/(s C1) +
R2 / (1 + s R2 C2), the op-amp A = KO / (1 + s / (2 pi BO)) around it with input R1, the
stage's gain Zf A / (R1 (1 + A) + Zf), then KD, KA, the VCO KV / (s (1 + s / (2 pi BV)))
and 1/N. scipy.signal.step gives the closed loop's step response y; the output's frequency
error after a step of `jump` is -jump (1 - y(t)). Prints the error at a few times and the
lock time (the last time |error| exceeds the tolerance).
"""
import numpy as np
from scipy import optimize, signal

R1, C1, R2, C2 = 100e3, 10e-9, 10e3, 1e-9
KV, KD, KA, N, BV, KO, BO = 1e7, 1.0, 1.0, 100, 1e6, 1e4, 1500.0
JUMP, TOL = 20e3, 200.0
TIMES = [50e-6, 100e-6, 200e-6, 400e-6, 800e-6]

s = np.poly1d([1.0, 0.0])
# Zf = (1 + s R2 C2 + s R2 C1) / (s C1 (1 + s R2 C2))
zf_num = 1 + s * (R2 * C2 + R2 * C1)
zf_den = s * C1 * (1 + s * R2 * C2)
# A = KO / (1 + s To)
a_num = np.poly1d([KO])
a_den = 1 + s / (2 * np.pi * BO)
# stage = Zf A / (R1 (1 + A) + Zf), all over zf_den a_den
stage_num = zf_num * a_num
stage_den = R1 * (a_den + a_num) * zf_den + zf_num * a_den
vco_den = s * (1 + s / (2 * np.pi * BV))
g_num = KD * KA * KV * stage_num
g_den = N * stage_den * vco_den
closed = signal.lti(g_num.coeffs, (g_den + g_num).coeffs)
t = np.linspace(0, 2e-3, 2_000_001)
_, y = signal.step(closed, T=t)
err = -JUMP * (1 - y)
values = [float(np.interp(x, t, err)) for x in TIMES]
k = np.nonzero(np.abs(err) > TOL)[0][-1]
lock = optimize.brentq(lambda x: abs(np.interp(x, t, err)) - TOL, t[k], t[k + 1])
print("errors", ", ".join(f"{v:.9g}" for v in values), "lock", f"{lock:.9g}")
