"""A --batch --numbers file as pandas reads it: every result and exact
column float64, the status column text, and the values the same numbers
as the captions show. Usage: numbers_pandas_test.py ROCCALC_CLI
Exits 77 (skipped) where Debian's python3-pandas is missing."""
import io
import random
import subprocess
import sys

try:
    import pandas
except ImportError:
    print("python3-pandas is missing: the pandas check is skipped")
    sys.exit(77)

CLI = sys.argv[1]

random.seed(20261213)
rows = ["pfa,pd,d,band,rc"]
for _ in range(500):
    rows.append(",".join([
        f"{random.uniform(0.05, 60):.6g}", f"{random.uniform(0, 100):.6g}",
        random.choice(["", f"{random.uniform(0, 45):.6g}"]),
        f"{random.uniform(0, 100):.6g}", f"{random.uniform(0, 10):.6g}"]))
batch = "\n".join(rows) + "\n"

def run(*options):
    done = subprocess.run([CLI, "--batch", "-", *options], input=batch.encode(),
                          capture_output=True, env={"LC_ALL": "C.UTF-8"})
    assert done.returncode in (0, 1), done.stderr.decode()[:500]
    return pandas.read_csv(io.BytesIO(done.stdout))

numbers = run("--numbers", "--exact")
results = ["pfa_reached", "q", "pd_reached", "d_found", "pd_for_d", "snr_db"]
exact = [name + "_exact" for name in ["q", "pfa", "d", "pd", "pd_for_d", "snr_db"]]
for column in ["pfa", "pd", "d", "band", "rc"] + results + exact:
    assert numbers[column].dtype == "float64", (column, numbers[column].dtype)
assert numbers["status"].dtype == object
statuses = set(numbers["status"])
assert "ok" in statuses and any(s.startswith("refused:pfa") for s in statuses), statuses

# The values are the captions' numbers in full: rounded as the captions
# round, they read as the captions do wherever the window shows one.
captions = run()
shown = 0
for column, digits in [("q", 2), ("d_found", 4), ("snr_db", 1)]:
    for value, caption in zip(numbers[column], captions[column].astype(str)):
        if pandas.notna(value) and caption not in ("nan", "."):
            assert abs(float(caption) - value) <= 0.5 * 10 ** -digits + 1e-12, (column, value, caption)
            shown += 1
assert shown > 100, shown
print(numbers.dtypes.to_string())
print(f"{len(numbers)} rows; {shown} values checked against their captions; statuses: "
      f"{len(statuses)} kinds")
