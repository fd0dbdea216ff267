"""docs/design_study.ipynb, executed fresh in a headless kernel (Debian's
python3-nbclient and python3-ipykernel) that runs this interpreter with
the built module on PYTHONPATH, and what it shows checked: the numbers,
the refusal, the charts as SVG, and nothing failed, NaN or infinite."""

import json
import math
import os
import pathlib
import re
import statistics
import sys
import xml.etree.ElementTree as ET

import pytest

try:
    import nbformat
    from nbclient import NotebookClient
except ImportError as missing:  # say which Debian packages, not just the module
    raise ImportError(f"{missing}: install python3-nbclient python3-nbformat "
                      "python3-ipykernel") from missing

NOTEBOOK = pathlib.Path(__file__).resolve().parents[2] / "docs" / "design_study.ipynb"
SVG = "{http://www.w3.org/2000/svg}"


@pytest.fixture(scope="module")
def executed(tmp_path_factory):
    nb = nbformat.read(NOTEBOOK, as_version=4)
    # Which interpreter the kernel runs, asked from inside it.
    probe = nbformat.v4.new_code_cell("import sys; print(sys.executable)")
    probe.metadata["tags"] = ["probe"]
    nb.cells.append(probe)
    top = tmp_path_factory.mktemp("jupyter")
    # A kernel description of our own, found first on JUPYTER_PATH: the
    # kernel is this interpreter, never whatever python3 a PATH or a user's
    # own kernel description names.
    kernel = top / "data" / "kernels" / "python3"
    kernel.mkdir(parents=True)
    (kernel / "kernel.json").write_text(json.dumps({
        "argv": [sys.executable, "-m", "ipykernel_launcher", "-f", "{connection_file}"],
        "display_name": "Python 3 (roccalc test)", "language": "python"}))
    env = dict(os.environ)
    env.update(JUPYTER_PATH=str(top / "data"), JUPYTER_RUNTIME_DIR=str(top / "runtime"),
               JUPYTER_CONFIG_DIR=str(top / "config"), IPYTHONDIR=str(top / "ipython"),
               JUPYTER_PLATFORM_DIRS="1",
               # Quiets the kernel's debugger note about frozen modules.
               PYDEVD_DISABLE_FILE_VALIDATION="1",
               # Absolute: the kernel runs in a folder of its own.
               PYTHONPATH=os.pathsep.join(os.path.abspath(p) for p in
                                          os.environ["PYTHONPATH"].split(os.pathsep) if p))
    saved = dict(os.environ)
    os.environ.update({k: env[k] for k in ("JUPYTER_PATH", "JUPYTER_RUNTIME_DIR",
                                           "JUPYTER_CONFIG_DIR", "IPYTHONDIR",
                                           "JUPYTER_PLATFORM_DIRS")})
    work = top / "work"
    work.mkdir()
    try:
        # A failing cell is reported by the test that reads the outputs.
        client = NotebookClient(nb, timeout=300, kernel_name="python3", allow_errors=True,
                                resources={"metadata": {"path": str(work)}})
        client.execute(env=env)
    finally:
        os.environ.clear()
        os.environ.update(saved)
    return nb


def _cell(nb, tag):
    (cell,) = [c for c in nb.cells if tag in c.metadata.get("tags", [])]
    return cell


def _text(cell):
    return "".join(o.get("text", "") for o in cell.outputs
                   if o.output_type == "stream" and o.name == "stdout")


def _svg(cell):
    (svg,) = [o.data["image/svg+xml"] for o in cell.outputs
              if o.output_type in ("execute_result", "display_data")
              and "image/svg+xml" in o.data]
    return ET.fromstring(svg.encode("utf-8"))


def _texts(root):
    return [t.text for t in root.iter(SVG + "text") if t.text]


def test_stored_without_outputs():
    # A stored output would go stale; the test always runs it fresh.
    nb = nbformat.read(NOTEBOOK, as_version=4)
    nbformat.validate(nb)
    for cell in nb.cells:
        if cell.cell_type == "code":
            assert cell.outputs == [] and cell.execution_count is None


def test_kernel_is_this_interpreter(executed):
    assert _text(_cell(executed, "probe")).strip() == sys.executable


def test_no_errors_warnings_nan_or_inf(executed):
    for cell in executed.cells:
        if cell.cell_type != "code":
            continue
        for out in cell.outputs:
            assert out.output_type != "error", (cell.source, out.get("evalue"))
            assert not (out.output_type == "stream" and out.name == "stderr"), out.text
            shown = out.get("text", "") + "".join(
                v if isinstance(v, str) else json.dumps(v) for v in out.get("data", {}).values())
            assert not re.search(r"\b(nan|inf|infinity)\b", shown, re.I), (cell.source, shown)


def test_false_alarm_probability(executed):
    text = _text(_cell(executed, "pfa"))
    assert "p(FA) = 1e-06\n" in text
    assert "back to time: 1 s\n" in text


def _rows(text):
    return {name.strip(): float(value)
            for name, value in re.findall(r"^(\S+(?: \S+)?)\s+(-?\d+\.\d{4})$", text, re.M)}


def test_required_snr_table(executed):
    rows = _rows(_text(_cell(executed, "required-snr")))
    assert list(rows) == ["coherent", "Swerling 0", "Swerling I", "Swerling II",
                          "Swerling III", "Swerling IV"]
    assert re.search(r"^Swerling I\s+13\.4996$", _text(_cell(executed, "required-snr")), re.M)
    # The coherent detector in closed form: d = (z(1-p_fa) - z(1-p_d))², S/N = d/2,
    # N pulses add 10·log10 N.
    z = statistics.NormalDist().inv_cdf
    coherent = 10 * math.log10((z(1 - 1e-6) - z(0.1)) ** 2 / 2) - 10
    assert rows["coherent"] == pytest.approx(coherent, abs=1e-4)
    # The N = 10 row of docs/python.md's table at the same p(FA) and p(D).
    for name, shown in [("Swerling 0", 5.27), ("Swerling II", 6.29), ("Swerling III", 9.60),
                        ("Swerling IV", 5.81)]:
        assert abs(rows[name] - shown) <= 0.005, name


def test_percent_refused_in_words(executed):
    assert _text(_cell(executed, "refusal")) == (
        "refused: p_d must be a probability in (0, 1), not 90.0: "
        "it looks like a percent; write 0.9\n")


def test_cfar_loss_falls_with_the_window(executed):
    found = re.findall(r"^\s*(\d+) cells: CFAR loss (\d+\.\d{3}) dB$",
                       _text(_cell(executed, "cfar")), re.M)
    assert [int(c) for c, _ in found] == [16, 32, 64]
    losses = [float(db) for _, db in found]
    assert 0 < losses[2] < losses[1] < losses[0] < 3


def test_p_miss_keeps_its_digits(executed):
    found = re.findall(r"p_miss (\S+)\s+1 - p_d (\S+)", _text(_cell(executed, "pmiss")))
    miss = [float(m) for m, _ in found]
    rounded = [float(r) for _, r in found]
    assert len(miss) == 4
    assert all(0 < b < a for a, b in zip(miss, miss[1:]))
    assert miss[0] == pytest.approx(rounded[0], rel=1e-3)   # both fine at 10 dB
    assert miss[-1] < 1e-60 and miss[-1] != rounded[-1]     # only p_miss below 1e-16


def test_range_is_the_radar_equation(executed):
    text = _text(_cell(executed, "range"))
    reach = float(re.search(r"^detection range (\d+\.\d{4}) km$", text, re.M).group(1))
    cfar = float(re.search(r"^with the CFAR's loss (\d+\.\d{4}) km$", text, re.M).group(1))
    back, wanted = map(float, re.search(
        r"^S/N per pulse there (\S+) dB \(required (\S+) dB\)$", text, re.M).groups())
    assert back == pytest.approx(wanted, abs=1e-4) and wanted == 13.4996
    # R⁴ = Pt·G²·λ²·σ·τ / ((4π)³·k·Ts·S/N), Ts = Ta + 290·(F - 1).
    k, c = 1.380649e-23, 299792458.0
    ts = 290 + 290 * (10 ** 0.3 - 1)
    snr = 10 ** (13.499562892017297 / 10)
    r4 = 1e6 * 1e3 ** 2 * (c / 3e9) ** 2 * 1 * 1e-6 / ((4 * math.pi) ** 3 * k * ts * snr)
    assert reach == pytest.approx(r4 ** 0.25 / 1e3, abs=2e-4)
    loss = float(re.search(r"16 cells: CFAR loss (\S+) dB", _text(_cell(executed, "cfar")))
                 .group(1))
    assert cfar == pytest.approx(reach * 10 ** (-loss / 40), rel=1e-4)


def test_design_chart_inline(executed):
    root = _svg(_cell(executed, "design-chart"))
    assert root.tag == SVG + "svg"
    assert root.find(SVG + "title").text == "Design: p(FA) = 1e-04 %, N = 10"
    texts = _texts(root)
    assert "Swerling I" in texts and "design point" in texts
    curves = [p.get("d") for p in root.iter(SVG + "path")
              if p.get("d", "").count("L") > 50]
    assert curves, "no curve drawn"


def test_range_chart_marks_the_range(executed):
    root = _svg(_cell(executed, "range-chart"))
    assert root.find(SVG + "title").text == "Range: p(D) against range"
    reach = re.search(r"^detection range (\d+\.\d{4}) km$",
                      _text(_cell(executed, "range")), re.M).group(1)
    assert f"detection range {reach} km" in _texts(root)
    assert any(p.get("d", "").count("L") > 50 for p in root.iter(SVG + "path"))
