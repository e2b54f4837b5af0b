"""LOKR from Python, as a notebook would use it (run: PYTHONPATH=build/python python3 THIS).

Every call is the command line's sub-command of the same name run in this process: the
keyword arguments are its options, the result's to_dict() its JSON."""

import os
import tempfile
import warnings

import numpy as np

import lokr

os.chdir(tempfile.mkdtemp(prefix="lokr-example-"))  # lokr -o saves in the current folder

# The active-integrator loop: 45 deg and 1 kHz, the rest at the command line's defaults.
design = lokr.design(pm=45, bw="1k", r2=1000)
print("R1 =", design.design.r1_ohm, "ohm, C1 =", design.design.c1_f, "F")
print("phase margin", design.figures.phase_margin_deg, "deg")

# A charge-pump loop: the third-order passive filter of the defaults, at 50 kHz.
loop = lokr.cp.design(fc="50k", pm=55)
print("C1 =", loop.components.c1_f, "F; fc =", loop.figures.fc_hz, "Hz")

# Pictures: SVG text (a notebook shows a result's own picture), or a file by its extension.
svg = lokr.plot(bw="1k")
assert svg.startswith("<?xml")
lokr.plot(bw="1k", o="bode.png")

# A tolerance study, its trials' statistics as numpy arrays.
study = lokr.tolerance(bw="1k", trials=2000, r_tol=1, c_tol=5, kv_tol=20)
fo = study.tolerance.figures.unity_gain_hz
print("fo spread:", fo.to_dict())
print("trials below the phase-margin limit:", study.tolerance.pm_below_share)

# The sweep as a table: one row a frequency, a column a curve.
sweep = lokr.sweep(bw="1k", points=50)
crossing = sweep.sweep["f_hz"][np.argmin(np.abs(sweep.sweep["open_loop_db"]))]
print("open-loop gain crosses 0 dB near", crossing, "Hz")

# Failures are exceptions; warnings come through the warnings module.
try:
    lokr.analyze("NOSUCH")
except lokr.Failure as failure:
    print("failure", failure.number, failure.text)
with warnings.catch_warnings(record=True) as caught:
    warnings.simplefilter("always")
    lokr.design(pm=95)
print("warnings:", [w.message.code for w in caught])
