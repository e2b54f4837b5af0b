#!/usr/bin/env python3
"""The linear closed loop's answer to a channel change, for small_jump_test.cpp (run by hand,
not by ctest; needs numpy and scipy).

Each loop's filter is built as polynomials from its circuit's node equations, the open loop
G = Kphi Kvco Z / (N s) with the new ratio, and scipy.signal.step gives the closed loop's
step response y(t); the output's frequency error is -jump (1 - y(t)). Prints, for each
loop, the error at a few times and the lock time: the last time |error| exceeds the
tolerance, found on a dense grid and refined by brentq.
"""
import numpy as np
from scipy import optimize, signal


def ladder(C1, C2, R2, C3=0.0, R3=0.0, C4=0.0, R4=0.0):
    """Numerator, denominator of V(VCO input) / I(pump), highest power first."""
    s = np.poly1d([1.0, 0.0])
    d2 = 1 + s * (R2 * C2)  # the R2-C2 branch's admittance is s C2 / d2
    y1 = s * C1 * d2 + s * C2  # the pump node's shunt, times d2
    if C3 == 0.0:
        return d2, y1
    y3 = 1.0 / R3
    if C4 == 0.0:
        # [[y1/d2 + y3, -y3], [-y3, y3 + s C3]] [V1, V3] = [I, 0], the first row times d2
        a11 = y1 + y3 * d2
        a22 = y3 + s * C3
        det = a11 * a22 - (y3 * d2) * y3
        return y3 * d2, det
    y4 = 1.0 / R4
    # nodes 1, 3, 4: the first row times d2; V4 = I d2 y3 y4 / det
    a11 = y1 + y3 * d2
    a22 = y3 + y4 + s * C3
    a33 = y4 + s * C4
    det = a11 * (a22 * a33 - y4 * y4) - (y3 * d2) * (y3 * a33)
    return d2 * y3 * y4, det


def active(C1, C2, R2, C3, R3):
    """The op-amp's feedback network (order 2's shunt) and the R3-C3 post-filter."""
    num, den = ladder(C1, C2, R2)
    return num, den * np.poly1d([R3 * C3, 1.0])


def closed_loop(Kphi, Kvco, N, num, den):
    s = np.poly1d([1.0, 0.0])
    g_num = Kphi * Kvco * num
    g_den = N * s * den
    return signal.lti((g_num).coeffs, (g_den + g_num).coeffs)


LOOPS = [
    # name, Kphi, Kvco, N after the jump, fpfd, jump, tolerance, components, times (s)
    ("SecondOrder", 1e-3, 60e6, 39201, 2e6, 2e6, 2e3, (145.48e-12, 906.49e-12, 47776.0),
     [10e-6, 30e-6, 60e-6, 100e-6, 200e-6]),
    ("ThirdOrder", 5e-3, 105e6, 5801, 10e6, 10e6, 10e3,
     (102.6e-12, 2.028e-9, 4378.9, 7.082e-12, 60.39e3), [2e-6, 5e-6, 10e-6, 20e-6, 40e-6]),
    ("FourthOrder", 5e-3, 105e6, 5801, 10e6, 10e6, 10e3,
     (7.672119559e-11, 2.066784009e-09, 4307.24213, 9.828960761e-12, 15960.47588,
      2.50105517e-12, 126816.2883), [2e-6, 5e-6, 10e-6, 20e-6, 40e-6]),
    ("ActiveThirdOrder", 5e-3, 105e6, 5801, 10e6, 10e6, 10e3,
     ("active", 1.326876794e-10, 2.005813887e-09, 4429.202486, 1.326876794e-10, 2492.630166),
     [2e-6, 5e-6, 10e-6, 20e-6, 40e-6]),
]

for name, Kphi, Kvco, N, fpfd, jump, tol, parts, times in LOOPS:
    num, den = active(*parts[1:]) if parts[0] == "active" else ladder(*parts)
    sys_ = closed_loop(Kphi, Kvco, N, num, den)
    t_end = 50 * times[-1]
    t = np.linspace(0, t_end, 2_000_001)
    _, y = signal.step(sys_, T=t)
    err = -jump * (1 - y)
    values = [float(np.interp(x, t, err)) for x in times]
    outside = np.nonzero(np.abs(err) > tol)[0]
    k = outside[-1]
    f = lambda x: abs(np.interp(x, t, err)) - tol  # noqa: E731
    lock = optimize.brentq(f, t[k], t[k + 1])
    print(name, "errors", ", ".join(f"{v:.9g}" for v in values), "lock", f"{lock:.9g}")
