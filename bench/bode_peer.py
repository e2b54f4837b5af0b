#!/usr/bin/python3
"""The Bode page's peer: scipy's frequency response of the five curves of the worked
example (PM 45 deg at 1 kHz, N 100, R2 1 kOhm) on prebuilt models, at the page's 500
points. Run beside BM_BodePlotDrawing (see bench/README.md); prints the time of one
computation of the five curves in microseconds, the best of several repeats."""

import math
import timeit

import numpy as np
from scipy import signal

# The worked example as `lokr design --json` gives it.
T1, T2, T3 = 0.0044206823, 0.00039582627, 6.3993466e-05
KV = 5.0e6 * 2 * math.pi  # rad/s/V
KD, KA, N, KO = 0.2, 1.0, 100.0, 1.0e5
BO, BV = 1500.0, 1.0e6

K = KA * KV * KD / N
TO = 0.5 / (BO * math.pi)
TV = 0.5 / (BV * math.pi)
TZ = T2 + T3
KO1 = KO + 1
A4 = TO * T1 * T3 * TV
A3 = ((T1 + T2 + T3) * TO + KO1 * T1 * T3) * TV + TO * T1 * T3
A2 = (KO1 * T1 + TO + T2 + T3) * TV + (T1 + T2 + T3) * TO + KO1 * T1 * T3
A1 = KO1 * T1 + TO + T2 + T3 + TV

# D(s) = 1 + A1 s + ... + A4 s^4; the open loop K KO (1 + s TZ) / (s D(s)).
den = [A4, A3, A2, A1, 1.0]
num_g = [K * KO * TZ, K * KO]
s_den = den + [0.0]
closed_den = np.polyadd(s_den, num_g)
models = [
    signal.TransferFunction(num_g, s_den),  # open loop
    signal.TransferFunction(s_den, closed_den),  # noise: 1 / (1 + G)
    signal.TransferFunction(np.multiply(num_g, N), closed_den),  # closed loop x N
    signal.TransferFunction([KO * KA * TZ, KO * KA], den),  # filter
    signal.TransferFunction([T2, 1.0], [T3, 1.0]),  # the lead, for the phase
]

# The page's sweep: 10^(D-3) * 10^(i/120) Hz, D = 4 for 1 kHz.
f = 10.0 ** (4 - 3) * 10.0 ** (np.arange(1, 501) / 120)
w = 2 * math.pi * f


def five_curves():
    return [signal.freqresp(m, w)[1] for m in models]


if __name__ == "__main__":
    five_curves()
    runs = 2000
    best = min(timeit.repeat(five_curves, number=runs, repeat=7)) / runs
    print(f"scipy freqresp, five curves x 500 points: {best * 1e6:.1f} us")
