#!/usr/bin/python3
"""LOKR's Bode page and tolerance trials beside their numpy and scipy peers, measured in
one run on this machine (see bench/README.md):

    bench/compare_with_peers.py build/bench/lokr_bench

Prints each side's figure and their ratio."""

import json
import subprocess
import sys
import timeit
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import bode_peer  # noqa: E402
import tolerance_peer  # noqa: E402

BENCHMARKS = "BM_BodePlotDrawing$|BM_ToleranceTrials/100000/1/|BM_ToleranceTrials/1000000/0/"


def lokr_figures(binary):
    out = subprocess.run(
        [binary, f"--benchmark_filter={BENCHMARKS}", "--benchmark_format=json",
         "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    rows = {b["run_name"]: b for b in json.loads(out)["benchmarks"] if b["aggregate_name"] == "median"}
    page = next(b for name, b in rows.items() if name.startswith("BM_BodePlotDrawing"))
    one = next(b for name, b in rows.items() if "/1/" in name)
    every = next(b for name, b in rows.items() if "/0/" in name)
    return page["real_time"], one["items_per_second"], every["items_per_second"], every["threads"]


def peer_figures():
    bode_peer.five_curves()
    runs = 2000
    scipy_us = min(timeit.repeat(bode_peer.five_curves, number=runs, repeat=7)) / runs * 1e6
    rng = tolerance_peer.np.random.default_rng(1)
    batch = 100000
    tolerance_peer.trials(batch, rng)
    best = min(timeit.repeat(lambda: tolerance_peer.trials(batch, rng), number=1, repeat=5))
    return scipy_us, batch / best


if __name__ == "__main__":
    page_us, one_rate, every_rate, threads = lokr_figures(sys.argv[1])
    scipy_us, numpy_rate = peer_figures()
    print(f"Bode page {page_us:.1f} us, scipy's five curves {scipy_us:.1f} us: "
          f"{scipy_us / page_us:.2f}x")
    print(f"tolerance trials/s: numpy peer {numpy_rate:,.0f} on one core; LOKR {one_rate:,.0f} "
          f"on one thread ({one_rate / numpy_rate:.2f}x), {every_rate:,.0f} on {threads:.0f} "
          f"threads ({every_rate / numpy_rate:.2f}x)")
