#!/usr/bin/env python3
"""roccalc's Python module against the obvious alternatives, as CPU-time
ratios (user + system of every thread, children included where a process
is run): exact.index against scipy's norm.isf, calculator.batch against
roccalc-cli --batch, design.required_snr_db against scipy's brentq.

Usage: PYTHONPATH=build/python bench/python_bench.py build/cli/roccalc-cli
"""

import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np
import scipy.optimize
import scipy.special
import scipy.stats

import roccalc


def cpu():
    own = resource.getrusage(resource.RUSAGE_SELF)
    children = resource.getrusage(resource.RUSAGE_CHILDREN)
    return own.ru_utime + own.ru_stime + children.ru_utime + children.ru_stime


def measure(call, repeats=3):
    times = []
    for _ in range(repeats):
        start = cpu()
        call()
        times.append(cpu() - start)
    return statistics.median(times)


def swerling1_pd(pfa, snr, n):
    t = scipy.special.gammainccinv(n, pfa)
    c = 1 + 1 / (n * snr)
    return scipy.special.gammaincc(n - 1, t) + c ** (n - 1) * scipy.special.gammainc(
        n - 1, t / c) * np.exp(-t / (1 + n * snr))


def main(cli):
    rng = np.random.default_rng(1)
    n = 1_000_000
    pfa = rng.uniform(0.1, 49, n)
    pd = rng.uniform(50, 99.9, n)

    ours = measure(lambda: roccalc.exact.index(pfa, pd))
    theirs = measure(lambda: (scipy.stats.norm.isf(pfa / 100) - scipy.stats.norm.isf(pd / 100)) ** 2)
    print(f"exact.index, 10^6 pairs: {ours:.3f} s CPU; scipy norm.isf: {theirs:.3f} s; "
          f"ratio {ours / theirs:.2f}")

    # Random full rows as the command line's own batch benchmark makes
    # them: a search, the second box and S/N in each.
    rows = np.column_stack([rng.uniform(0.1, 49.5, n).round(3), rng.uniform(50, 99, n).round(3),
                            rng.uniform(0, 40, n).round(3), rng.uniform(1, 100, n).round(0),
                            rng.uniform(0.5, 2, n).round(1)])
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
        f.write("pfa,pd,d,band,rc\n")
        for row in rows:
            f.write(",".join(np.format_float_positional(v, unique=True, trim="-") for v in row))
            f.write("\n")
        path = f.name
    try:
        ours = measure(lambda: roccalc.calculator.batch(*rows.T))
        with open(os.devnull, "w") as sink:
            theirs = measure(lambda: subprocess.run([cli, "--batch", path, "--numbers", "--exact"],
                                                    stdout=sink, stderr=sink, check=False))
    finally:
        os.remove(path)
    print(f"calculator.batch, 10^6 random full rows: {ours:.3f} s CPU; "
          f"roccalc-cli --batch --numbers --exact: {theirs:.3f} s; ratio {ours / theirs:.2f}")

    designs = 10_000
    targets = rng.uniform(50, 99, designs)
    ours = measure(lambda: roccalc.design.required_snr_db(1e-4, targets, 10, 1))

    def reference():
        out = np.empty(designs)
        for i, target in enumerate(targets / 100):
            out[i] = scipy.optimize.brentq(
                lambda db: swerling1_pd(1e-6, 10 ** (db / 10), 10) - target, -40, 60, xtol=1e-9)
        return out

    theirs = measure(reference, repeats=1)
    check = np.max(np.abs(reference() - roccalc.design.required_snr_db(1e-4, targets, 10, 1)))
    print(f"design.required_snr_db, 10^4 Swerling I designs, N = 10: {ours:.3f} s CPU; "
          f"scipy brentq: {theirs:.3f} s; {theirs / ours:.0f} times faster "
          f"(largest difference {check:.1e} dB)")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/cli/roccalc-cli")
