#!/usr/bin/python3
"""roccalc-cli --batch --exact against a pandas + scipy script on the same
random 10^6-row CSV (fixed seed): both must give the same exact columns
within 1e-9 relative; prints each one's CPU time (user + system, median of
3 whole processes) and the ratio, and roccalc-cli's without --exact.

Usage: bench/peer/compare.py ROCCALC_CLI [ROWS]
Needs Debian's python3-pandas and python3-scipy (not a CI dependency).
"""
import os
import random
import resource
import subprocess
import sys
import tempfile

PEER = r'''
import sys
import numpy as np
import pandas as pd
from scipy.stats import norm

rows = pd.read_csv(sys.argv[1])
pfa, pd_, d = rows["pfa"] / 100, rows["pd"] / 100, rows["d"]
band_rc = rows["band"] * rows["rc"]
q = norm.isf(pfa)
exact_d = np.where(pd_ > pfa, (q - norm.isf(pd_)) ** 2, np.nan)
out = pd.DataFrame({
    "q_exact": q,
    "d_exact": exact_d,
    "pd_for_d_exact": 100 * norm.sf(q - np.sqrt(d)),
    "snr_db_exact": 5 * np.log10(exact_d / (2 * band_rc)),
})
out.to_csv(sys.argv[2], index=False, float_format="%.17g")
'''


def make_rows(path, count):
    generator = random.Random(20)
    with open(path, "w") as out:
        out.write("pfa,pd,d,band,rc\n")
        for _ in range(count):
            out.write("%g,%g,%g,%g,%g\n" % (
                round(generator.uniform(0.1, 49.5), 3), round(generator.uniform(50, 99), 3),
                round(generator.uniform(0, 40), 3), generator.choice([1, 2, 10, 100]),
                generator.choice([0.5, 1, 2])))


def cpu_of(command, stdout):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, stdout=stdout, stderr=subprocess.DEVNULL, check=False)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def median_cpu(command, output):
    times = []
    for _ in range(3):
        with open(output, "w") as stdout:
            times.append(cpu_of(command, stdout))
    return sorted(times)[1]


def columns(path, names):
    with open(path) as lines:
        header = lines.readline().strip().split(",")
        where = [header.index(name) for name in names]
        for line in lines:
            cells = line.rstrip("\n").split(",")
            yield [float(cells[i]) if cells[i] not in ("", "nan") else None for i in where]


def main():
    cli = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    folder = tempfile.mkdtemp()
    rows = os.path.join(folder, "rows.csv")
    make_rows(rows, count)
    ours = os.path.join(folder, "roccalc.csv")
    theirs = os.path.join(folder, "peer.csv")
    script = os.path.join(folder, "peer.py")
    with open(script, "w") as out:
        out.write(PEER)
    roccalc = median_cpu([cli, "--batch", rows, "--exact"], ours)
    plain = median_cpu([cli, "--batch", rows], os.devnull)
    peer = median_cpu(["/usr/bin/python3", script, rows, theirs], os.devnull)
    names = ["q_exact", "d_exact", "pd_for_d_exact", "snr_db_exact"]
    worst = 0.0
    for a, b in zip(columns(ours, names), columns(theirs, names)):
        for x, y in zip(a, b):
            if (x is None) != (y is None):
                sys.exit("the exact columns differ in which values exist")
            if x is not None and x != y:
                worst = max(worst, abs(x - y) / max(abs(x), abs(y)))
    if worst > 1e-9:
        sys.exit("the exact columns differ by %g relative" % worst)
    print("%d rows: roccalc-cli --batch --exact %.2f s CPU, pandas + scipy %.2f s CPU, "
          "ratio %.2f (roccalc-cli --batch without --exact %.2f s, ratio %.2f); "
          "exact columns agree within %.1e relative" % (
              count, roccalc, peer, roccalc / peer, plain, plain / peer, worst))


if __name__ == "__main__":
    main()
