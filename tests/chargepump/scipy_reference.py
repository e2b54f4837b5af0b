#!/usr/bin/env python3
"""Independent figures for the charge-pump tests (run by hand, not by ctest).

Builds each loop's open-loop transfer function as polynomials straight from the
components (the ladder's node equations, not the library's time constants), evaluates it
with scipy.signal.freqs and finds every figure with scipy's root finders on a phase
unwrapped from far below the corners. Needs numpy and scipy (Debian: python3-numpy,
python3-scipy). Prints the numbers that independent_figures_test.cpp expects.

Also the fourth-order rule's parts for one design, found without the library's search: the
synthesis's time constants by brentq, then the largest C4 over (C1, C2) by a dense grid and
Nelder-Mead on the ladder's equations solved for the other parts.
"""
import numpy as np
from scipy import optimize, signal

TWO_PI = 2.0 * np.pi


def ladder_impedance(C1, C2, R2, C3=0.0, R3=0.0, C4=0.0, R4=0.0):
    """Numerator and denominator (highest power first) of V(last node) / I(pump node)."""
    # Nodal admittance matrix of the ladder, in polynomials of s (numpy poly1d).
    s = np.poly1d([1.0, 0.0])
    one = np.poly1d([1.0])
    # The R2-C2 branch as an admittance: s C2 / (1 + s R2 C2); keep everything over
    # (1 + s R2 C2) by scaling the pump node's row.
    d2 = one + s * (R2 * C2)
    if C3 == 0.0:
        # Z = 1 / (s C1 + s C2 / d2) = d2 / (s C1 d2 + s C2)
        return d2, s * C1 * d2 + s * C2
    y3 = 1.0 / R3
    if C4 == 0.0:
        # nodes 1 (pump) and 3: [[Y1 + y3, -y3], [-y3, y3 + s C3]] [V1, V3] = [I, 0]
        a11 = (s * C1 + y3) * d2 + s * C2  # times d2
        a12 = -y3 * d2
        a21 = np.poly1d([-y3])
        a22 = y3 + s * C3
        det = a11 * a22 - a12 * a21  # times d2
        # V3 = I * (-a21) * d2 / det
        return -a21 * d2, det
    y4 = 1.0 / R4
    a11 = (s * C1 + y3) * d2 + s * C2
    a12 = -y3 * d2
    a21 = np.poly1d([-y3])
    a22 = y3 + y4 + s * C3
    a23 = np.poly1d([-y4])
    a32 = np.poly1d([-y4])
    a33 = y4 + s * C4
    det = a11 * (a22 * a33 - a23 * a32) - a12 * (a21 * a33)
    # V4 = I * cofactor(1,3) * d2 / det ; cofactor(1,3) = a21 a32 - a22 * 0
    return (a21 * a32) * d2, det


def active_impedance(C1, C2, R2, C3=0.0, R3=0.0):
    """The op-amp's feedback network (order 2's ladder) and the R3-C3 post-filter."""
    num, den = ladder_impedance(C1, C2, R2)
    if C3 == 0.0:
        return num, den
    return num, den * np.poly1d([R3 * C3, 1.0])


def analyse(name, Kphi, Kvco, N, parts, active=False):
    num, den = (active_impedance if active else ladder_impedance)(**parts)
    # G(s) = Kphi Kvco Z(s) / (N s)
    gnum = num * (Kphi * Kvco / N)
    gden = den * np.poly1d([1.0, 0.0])

    def G(f):
        return signal.freqs(gnum.coeffs, gden.coeffs, worN=[TWO_PI * f])[1][0]

    # Phase unwrapped on a dense grid from far below every corner, where the two
    # integrators read -180 deg.
    grid = np.logspace(-2, 9, 200001)
    resp = signal.freqs(gnum.coeffs, gden.coeffs, worN=TWO_PI * grid)[1]
    phase = np.unwrap(np.angle(resp))
    phase += -np.pi - phase[0]  # the first point is -180 deg to 1e-6 deg here

    def followed_phase(f):
        k = np.searchsorted(grid, f)
        ref = phase[min(k, len(grid) - 1)]
        p = np.angle(G(f))
        return p + TWO_PI * np.round((ref - p) / TWO_PI)

    mag = np.abs(resp)
    above = np.nonzero(mag >= 1.0)[0][-1]  # the highest grid point with |G| >= 1
    fc = optimize.brentq(lambda f: abs(G(f)) - 1.0, grid[above], grid[above + 1],
                         xtol=1e-300, rtol=4 * np.finfo(float).eps, maxiter=500)
    pm = 180.0 + np.degrees(followed_phase(fc))

    gm = None
    k = np.searchsorted(grid, fc)
    crossing = np.nonzero(np.diff(np.sign(phase[k:] + np.pi)) != 0)[0]
    if len(crossing):
        i = k + crossing[0]
        f180 = optimize.brentq(lambda f: followed_phase(f) + np.pi, grid[i], grid[i + 1],
                               xtol=1e-300, rtol=4 * np.finfo(float).eps, maxiter=500)
        gm = (f180, -20.0 * np.log10(abs(G(f180))))

    closed = np.abs(resp / (1.0 + resp))
    ipk = int(np.argmax(closed))
    res = optimize.minimize_scalar(lambda x: -abs(G(np.exp(x)) / (1 + G(np.exp(x)))),
                                   bracket=(np.log(grid[ipk - 1]), np.log(grid[ipk]),
                                            np.log(grid[ipk + 1])),
                                   tol=1e-14)
    fpk = np.exp(res.x)
    peaking = 20.0 * np.log10(abs(G(fpk) / (1 + G(fpk))))
    half = 1.0 / np.sqrt(2.0)
    j = ipk + np.nonzero(closed[ipk:] < half)[0][0]
    f3 = optimize.brentq(lambda f: abs(G(f) / (1 + G(f))) - half, grid[j - 1], grid[j],
                         xtol=1e-300, rtol=4 * np.finfo(float).eps, maxiter=500)
    print(f"{name}:")
    print(f"  fc_hz            {fc:.12g}")
    print(f"  pm_deg           {pm:.12g}")
    if gm:
        print(f"  phase_180_hz     {gm[0]:.12g}")
        print(f"  gain_margin_db   {gm[1]:.12g}")
    else:
        print("  gain margin      none")
    print(f"  peak_hz          {fpk:.12g}")
    print(f"  peaking_db       {peaking:.12g}")
    print(f"  bandwidth_3db_hz {f3:.12g}")


# The published second-order design: fc 10 kHz, PM 49.2 deg, gamma 1.024.
analyse("passive order 2", 1e-3, 60e6, 39200,
        dict(C1=145.48e-12, C2=906.49e-12, R2=47776.0))
# The published third-order design: fc 60.6 kHz, PM 54.5 deg, gamma 1.136, T31 0.6.
analyse("passive order 3", 5e-3, 105e6, 5800,
        dict(C1=102.6e-12, C2=2.028e-9, R2=4378.9, C3=7.082e-12, R3=60.39e3))
# A loop whose phase passes -180 deg below its crossover.
analyse("unstable passive order 3", 100e-6, 20e6, 40,
        dict(C1=100e-12, C2=1.5e-9, R2=4.7e3, C3=1e-9, R3=20e3))
# The published third-order targets with T43 0.4 at order 4 (its parts to 4 digits).
analyse("passive order 4", 5e-3, 105e6, 5800,
        dict(C1=76.72e-12, C2=2.067e-9, R2=4307.0, C3=9.829e-12, R3=15.96e3, C4=2.501e-12,
             R4=126.8e3))
# The same targets, active order 3 (its parts to 4 digits).
analyse("active order 3", 5e-3, 105e6, 5800,
        dict(C1=132.7e-12, C2=2.006e-9, R2=4429.0, C3=132.7e-12, R3=2493.0), active=True)

# Tolerance trials' changed parts, each value * (1 + tolerance * deviation): the published
# third-order loop with C1 +5 % x 0.7, R3 -1 % x 0.3, Kphi +2 % x -0.4 and Kvco +20 % x -0.9,
# and the second-order one with C2 -5 % x 0.5 and Kvco +20 % x 0.25.
analyse("passive order 3, parts changed", 5e-3 * (1 + 0.02 * -0.4), 105e6 * (1 + 0.2 * -0.9),
        5800, dict(C1=102.6e-12 * (1 + 0.05 * 0.7), C2=2.028e-9, R2=4378.9, C3=7.082e-12,
                   R3=60.39e3 * (1 + 0.01 * -0.3)))
analyse("passive order 2, parts changed", 1e-3, 60e6 * (1 + 0.2 * 0.25), 39200,
        dict(C1=145.48e-12, C2=906.49e-12 * (1 + 0.05 * -0.5), R2=47776.0))


def fourth_order_largest_c4(fc, pm_deg, gamma, T31, T43, Kphi, Kvco, N):
    wc = TWO_PI * fc
    phi = np.radians(pm_deg)

    def excess(T1):
        T3 = T31 * T1
        T4 = T43 * T3
        T2 = gamma / (wc**2 * (T1 + T3 + T4))
        return (np.arctan(wc * T2) - np.arctan(wc * T1) - np.arctan(wc * T3) -
                np.arctan(wc * T4) - phi)

    T1 = optimize.brentq(excess, 1e-9 / wc, 10 / wc, xtol=1e-300, rtol=4 * np.finfo(float).eps)
    T3 = T31 * T1
    T4 = T43 * T3
    T2 = gamma / (wc**2 * (T1 + T3 + T4))
    A0 = Kphi * Kvco / (wc**2 * N) * np.sqrt(
        (1 + (wc * T2)**2) / ((1 + (wc * T1)**2) * (1 + (wc * T3)**2) * (1 + (wc * T4)**2)))
    A1 = A0 * (T1 + T3 + T4)
    A2 = A0 * (T1 * T3 + T1 * T4 + T3 * T4)
    A3 = A0 * T1 * T3 * T4

    def parts(C1, C2):
        """C3, R3, C4, R4 from the A0..A3 equations with C1, C2 (and R2 = T2/C2) given."""
        C34 = A0 - C1 - C2
        # With p2 = R3 C3 R4 C4 (from A3), p1 = R3 (C3 + C4) + R4 C4 and q1 = R4 C3 C4,
        # A1 and A2 are linear in p1 and q1; then C3 = q1^2 / (q1 p1 - p2 (C3 + C4)).
        p2 = A3 / (C1 * T2)
        M = np.array([[C1 + C2, 1.0], [C1 * T2, T2]])
        rhs = np.array([A1 - C1 * T2 - T2 * C34, A2 - (C1 + C2) * p2])
        p1, q1 = np.linalg.solve(M, rhs)
        m = q1 * p1 - p2 * C34
        C3 = q1**2 / m
        C4 = C34 - C3
        return C3, p2 / q1, C4, m / (q1 * C4), q1, m

    def c4(x):
        C1, C2 = A0 * np.exp(x[0]), A0 - A0 * np.exp(x[0]) - A0 * np.exp(x[1])
        if C2 <= 0:
            return 0.0
        C3, R3, C4, R4, q1, m = parts(C1, C2)
        return C4 if (q1 > 0 and m > 0 and C4 > 0) else 0.0

    best = max(((c4((a, b)), (a, b)) for a in np.linspace(np.log(1e-4), 0, 400)
                for b in np.linspace(np.log(1e-5), 0, 400)), key=lambda t: t[0])
    res = optimize.minimize(lambda x: -c4(x) / A0, best[1], method="Nelder-Mead",
                            options=dict(xatol=1e-12, fatol=1e-18, maxiter=20000))
    C1 = A0 * np.exp(res.x[0])
    C2 = A0 - C1 - A0 * np.exp(res.x[1])
    C3, R3, C4, R4, _, _ = parts(C1, C2)
    print("passive order 4, largest C4 (fc 60.6 kHz, PM 54.5, gamma 1.136, T31 0.6, T43 0.4):")
    for name, value in (("C1", C1), ("C2", C2), ("R2", T2 / C2), ("C3", C3), ("R3", R3),
                        ("C4", C4), ("R4", R4)):
        print(f"  {name} {value:.10g}")


fourth_order_largest_c4(60.6e3, 54.5, 1.136, 0.6, 0.4, 5e-3, 105e6, 5800)
