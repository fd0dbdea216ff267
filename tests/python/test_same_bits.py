"""The module gives the command line's bytes: replayed sessions and a
random batch."""

import json
import random
import subprocess

import numpy as np

import roccalc
from roccalc import _core


def test_replayed_sessions_are_the_command_lines_bytes(cli, cases):
    compared = 0
    for path in sorted(cases.glob("*.replay")):
        lines = path.read_text(encoding="utf-8").splitlines()
        expected = subprocess.run([cli, "--replay", str(path)], capture_output=True, text=True,
                                  env={"LC_ALL": "C.UTF-8"}).stdout.splitlines()
        try:
            got = _core.replay(lines, ".")
        except ValueError as bad:
            # A bad line stops both; what came before it must agree.
            at = int(str(bad).split(":")[0].split()[-1])
            got = _core.replay(lines[:at], ".")
            lines = lines[:at]
        assert got == expected, path.name
        assert roccalc.calculator.session(lines, steps=True) == [json.loads(e) for e in expected]
        compared += len(got)
    assert compared > 300


def test_random_sessions_are_the_command_lines_bytes(cli):
    rng = random.Random(31)
    texts = ["", "1", "0.05", "49.5", "90", "99.9", "13.0312", "abc", "1e-3", "-2", "4", "0,5",
             " 7 ", "1.5.1", "100"]
    lines = []
    for _ in range(20000):
        if rng.random() < 0.6:
            lines.append(f"Text{rng.choice([1, 2, 3, 4, 5])}={rng.choice(texts)}")
        else:
            lines.append(f"Command{rng.choice([1, 2, 3, 4])}")
    expected = subprocess.run([cli, "--replay", "-"], input="\n".join(lines) + "\n",
                              capture_output=True, text=True,
                              env={"LC_ALL": "C.UTF-8"}).stdout.splitlines()
    got = _core.replay(lines, ".")
    assert len(got) > 7000
    assert got == expected


def test_session_returns_the_last_window_as_a_dict():
    window = roccalc.calculator.session("Text1=1\nCommand1\nText2=90\nCommand2\n")
    assert window["Label16"] == "13.0312"
    assert window["state"]["q"] == 2.3299999999999943
    assert window["exact"]["d"] == 13.016938366160943
    assert len(roccalc.calculator.session(["Text1=1", "Command1", "Command2"], steps=True)) == 2


def _typed(value):
    return "" if np.isnan(value) else np.format_float_positional(value, unique=True, trim="-")


def test_random_batch_is_the_command_lines_batch(cli, tmp_path):
    rng = random.Random(20261213)
    rows = []
    for _ in range(3000):
        row = [rng.choice([rng.uniform(0.05, 60), rng.choice([0.1, 1, 5, 10, 49.5])]),
               rng.uniform(0, 100), rng.uniform(0, 45), rng.uniform(0.1, 10),
               rng.uniform(0.1, 10)]
        rows.append([v if rng.random() > 0.15 else np.nan for v in row])
    columns = np.array(rows).T
    csv = tmp_path / "rows.csv"
    csv.write_text("pfa,pd,d,band,rc\n" + "".join(
        ",".join(_typed(v) for v in row) + "\n" for row in rows))
    answer = roccalc.calculator.batch(*columns)

    numbers = subprocess.run([cli, "--batch", str(csv), "--numbers", "--exact"],
                             capture_output=True, text=True).stdout.splitlines()
    captions = subprocess.run([cli, "--batch", str(csv), "--separator", "."],
                              capture_output=True, text=True).stdout.splitlines()
    header = numbers[0].split(",")
    caption_header = captions[0].split(",")
    assert len(numbers) == len(rows) + 1
    for i, (line, caption_line) in enumerate(zip(numbers[1:], captions[1:])):
        cells = dict(zip(header, line.split(",")))
        shown = dict(zip(caption_header, caption_line.split(",")))
        assert answer["status"][i] == cells["status"], i
        for column, values in answer["values"].items():
            cell = cells[column]
            assert (np.isnan(values[i]) and cell == "") or values[i] == float(cell), (i, column)
            assert answer["captions"][column][i] == shown[column], (i, column)
        for column, values in answer["exact"].items():
            cell = cells[column]
            assert (np.isnan(values[i]) and cell == "") or values[i] == float(cell), (i, column)
