"""roccalc.chart: every chart is the command line's --plot file byte for
byte, valid XML without a NaN or inf, saved whole; refusals name the
argument."""

import os
import stat
import subprocess
import xml.etree.ElementTree as ElementTree

import pytest

from roccalc import chart

RADAR = dict(frequency_hz=3e9, power_w=1e6, pulse_width_s=1e-6, gain_db=30, rcs_m2=1,
             noise_temp_k=500)
RADAR_FLAGS = ["--frequency", "3e9", "--power", "1e6", "--pulse-width", "1e-6", "--gain", "30",
               "--rcs", "1", "--noise-temp", "500"]
SONAR = dict(source_level_db=220, noise_level_db=70, directivity_db=20, target_strength_db=10,
             frequency_hz=10000, absorption_db_per_km=0.5)
SONAR_FLAGS = ["--mode", "active", "--source-level", "220", "--noise-level", "70",
               "--directivity", "20", "--target-strength", "10", "--frequency", "10000",
               "--spreading", "spherical", "--absorption", "0.5"]

# (the call, the command line's arguments before --plot): the same chart
# asked of both doors, probabilities as fractions here and percent there.
SAME_CHARTS = {
    # The command line draws no chart without a session: the families with a point.
    "roc family": (lambda: chart.roc(point=(0.05, 0.8), lang="en"),
                   ["--pfa", "5", "--pd", "80", "--lang", "en"]),
    "roc curves and point": (
        lambda: chart.roc(d=[1, 4, 9, 2.5], point=(0.01, 0.9), size=(640, 480), lang="it"),
        ["--pfa", "1", "--pd", "90", "--curves", "1 4 9 2.5", "--plot-size", "640x480",
         "--lang", "it"]),
    "snr family": (lambda: chart.snr(point=(0.05, 0.8), lang="en"),
                   ["--plot-kind", "snr", "--pfa", "5", "--pd", "80", "--lang", "en"]),
    "snr curves and point": (
        lambda: chart.snr(p_fa=[1e-2, 1e-4], point=(0.02, 0.95), band=1000, rc=0.01,
                          lang="en"),
        ["--plot-kind", "snr", "--curves", "1 0.01", "--pfa", "2", "--pd", "95", "--band",
         "1000", "--rc", "0.01", "--lang", "en"]),
    "design one model": (
        lambda: chart.design(p_fa=1e-6, p_d=0.9, pulses=10, model=1, lang="en"),
        ["design", "--pfa", "0.0001", "--pd", "90", "--pulses", "10", "--model", "1",
         "--lang", "en"]),
    "design every model at an S/N": (
        lambda: chart.design(p_fa=1e-6, snr_db=5, pulses=4, model="all", lang="it"),
        ["design", "--pfa", "0.0001", "--snr-db", "5", "--pulses", "4", "--model", "all",
         "--lang", "it"]),
    "design curves of N": (
        lambda: chart.design(p_fa=1e-4, p_d=0.5, model="coherent", curves=[1, 3, 30],
                             size=(900, 700), lang="en"),
        ["design", "--pfa", "0.01", "--pd", "50", "--model", "coherent", "--curves", "1;3;30",
         "--plot-size", "900x700", "--lang", "en"]),
    "radar p(D) from a design": (
        lambda: chart.range("radar", **RADAR, p_fa=1e-6, p_d=0.9, pulses=3, model=2,
                            loss_db=[2, 1.5], lang="en"),
        ["range", "radar", *RADAR_FLAGS, "--pfa", "0.0001", "--pd", "90", "--pulses", "3",
         "--model", "2", "--loss", "2", "--loss", "1.5", "--lang", "en"]),
    "radar level from a typed S/N": (
        lambda: chart.range("radar", kind="level", **RADAR, snr_db=13, lang="it"),
        ["range", "radar", *RADAR_FLAGS, "--snr-db", "13", "--plot-kind", "level",
         "--lang", "it"]),
    "sonar p(D) from a design": (
        lambda: chart.range("sonar", **SONAR, p_fa=1e-4, p_d=0.5, lang="en"),
        ["range", "sonar", *SONAR_FLAGS, "--pfa", "0.01", "--pd", "50", "--lang", "en"]),
    "sonar level, practical spreading": (
        lambda: chart.range("sonar", kind="level", source_level_db=180, noise_level_db=60,
                            directivity_db=15, frequency_hz=3000, spreading="practical",
                            transition_range_m=2000, dt_db=8, lang="en"),
        ["range", "sonar", "--mode", "passive", "--source-level", "180", "--noise-level", "60",
         "--directivity", "15", "--frequency", "3000", "--spreading", "practical",
         "--transition-range", "2000", "--absorption", "0", "--dt", "8", "--plot-kind", "level",
         "--lang", "en"]),
}


def cli_svg(cli, arguments, folder, env=None):
    path = folder / "cli.svg"
    result = subprocess.run([cli, *arguments, "--plot", str(path)], capture_output=True,
                            env=env, check=False)
    assert result.returncode == 0, result.stderr.decode()
    return path.read_bytes()


@pytest.mark.parametrize("name", SAME_CHARTS)
def test_the_command_lines_svg_byte_for_byte(name, cli, tmp_path):
    make, arguments = SAME_CHARTS[name]
    drawn = make()
    svg = drawn.svg_bytes()
    assert svg == cli_svg(cli, arguments, tmp_path)
    # What a notebook shows is that document, well formed, with no number
    # that is not one.
    shown = drawn._repr_svg_()
    assert shown.encode("utf-8") == svg
    assert ElementTree.fromstring(shown).tag.endswith("svg")
    assert "nan" not in shown.lower() and "inf" not in shown.lower().replace("info", "")
    saved = tmp_path / "saved.svg"
    drawn.save(saved)
    assert saved.read_bytes() == svg


def test_default_language_is_the_locales_else_italian(cli, tmp_path, monkeypatch):
    for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"):
        monkeypatch.delenv(variable, raising=False)
    assert chart.roc().svg_bytes() == chart.roc(lang="it").svg_bytes()
    monkeypatch.setenv("LANG", "en_GB.UTF-8")
    english = chart.design(p_fa=1e-6, p_d=0.9)
    assert english.svg_bytes() == chart.design(p_fa=1e-6, p_d=0.9, lang="en").svg_bytes()
    assert english.svg_bytes() == cli_svg(cli, ["design", "--pfa", "0.0001", "--pd", "90"],
                                          tmp_path, env=dict(os.environ))


def test_save_replaces_a_file_whole_keeping_its_mode(tmp_path):
    target = tmp_path / "chart.svg"
    target.write_text("old")
    target.chmod(0o640)
    drawn = chart.roc(d=[2])
    drawn.save(str(target))
    assert target.read_bytes() == drawn.svg_bytes()
    assert stat.S_IMODE(target.stat().st_mode) == 0o640
    assert os.listdir(tmp_path) == ["chart.svg"]  # nothing left aside


def test_save_through_a_link_replaces_its_target(tmp_path):
    target = tmp_path / "real.svg"
    target.write_text("old")
    link = tmp_path / "link.svg"
    link.symlink_to(target)
    chart.roc().save(link)
    assert link.is_symlink()
    assert target.read_bytes() == chart.roc().svg_bytes()


@pytest.mark.parametrize("where", ["missing/chart.svg", "missing/deeper/chart.svg"])
def test_save_into_a_missing_folder_raises_naming_the_path(tmp_path, where):
    path = tmp_path / where
    with pytest.raises(OSError) as raised:
        chart.roc().save(path)
    assert str(path) in str(raised.value)
    assert os.listdir(tmp_path) == []


def test_save_onto_a_folder_raises_and_leaves_it(tmp_path):
    folder = tmp_path / "a.svg"
    folder.mkdir()
    with pytest.raises(IsADirectoryError, match="a.svg"):
        chart.roc().save(folder)
    assert os.listdir(tmp_path) == ["a.svg"] and os.listdir(folder) == []


@pytest.mark.parametrize(
    "call, name",
    [
        (lambda: chart.roc(d=[0]), "d"),
        (lambda: chart.roc(d=[41]), "d"),
        (lambda: chart.roc(d=list(range(1, 14))), "d"),
        (lambda: chart.roc(d=[4, 4]), "d"),
        (lambda: chart.roc(d=[True]), "d"),
        (lambda: chart.roc(d=["4"]), "d"),
        (lambda: chart.roc(point=(1.5, 0.9)), "point p_fa"),
        (lambda: chart.roc(point=(0.01, float("nan"))), "point p_d"),
        (lambda: chart.roc(point=0.01), "point"),
        # The calculator's own refusal: p(FA) beyond its range.
        (lambda: chart.roc(point=(0.499, 0.9)), "point"),
        (lambda: chart.snr(p_fa=[0.6]), "p_fa"),
        (lambda: chart.snr(point=(0.01, 0.9), band=-1, rc=1), "band"),
        (lambda: chart.design(p_fa=0, p_d=0.9), "p_fa"),
        (lambda: chart.design(p_fa=0.01, p_d=1), "p_d"),
        (lambda: chart.design(p_fa=0.01, p_d=0.005), "p_d"),  # below p(FA): the engine's
        (lambda: chart.design(p_fa=1e-6, p_d=0.9, pulses=0), "pulses"),
        (lambda: chart.design(p_fa=1e-6, p_d=0.9, pulses=2.5), "pulses"),
        (lambda: chart.design(p_fa=1e-6, snr_db=1e6), "snr_db"),
        (lambda: chart.design(p_fa=1e-6, p_d=0.9, model="swerling 9"), "model"),
        (lambda: chart.design(p_fa=1e-6, p_d=0.9, curves=[1, 0]), "curves"),
        (lambda: chart.roc(size=(50, 800)), "size"),
        (lambda: chart.roc(size=(800.5, 800)), "size"),
        (lambda: chart.roc(size=800), "size"),
        (lambda: chart.roc(lang="fr"), "lang"),
        (lambda: chart.range("tank", **RADAR, snr_db=13), "system"),
        (lambda: chart.range("radar", kind="snr", **RADAR, snr_db=13), "kind"),
        (lambda: chart.range("radar", **{**RADAR, "power_w": -1}, snr_db=13), "power_w"),
        (lambda: chart.range("radar", **RADAR, snr_db=float("inf")), "snr_db"),
        (lambda: chart.range("radar", **RADAR, p_fa=2, p_d=0.9), "p_fa"),
        (lambda: chart.range("sonar", **SONAR, dt_db=10, spreading="flat"), "spreading"),
        (lambda: chart.range("sonar", **{**SONAR, "frequency_hz": 0}, dt_db=10),
         "frequency_hz"),
    ],
)
def test_refusals_name_the_argument(call, name):
    with pytest.raises(ValueError, match=f"^{name}"):
        call()


@pytest.mark.parametrize(
    "call",
    [
        lambda: chart.design(p_fa=1e-6),
        lambda: chart.design(p_fa=1e-6, p_d=0.9, snr_db=3),
        lambda: chart.design(p_fa=1e-6, p_d=0.9, model="all", curves=[1, 2]),
        lambda: chart.snr(point=(0.01, 0.9), band=1000),
        lambda: chart.range("radar", **RADAR),
        lambda: chart.range("radar", **RADAR, snr_db=13, p_fa=1e-6, p_d=0.9),
        lambda: chart.range("radar", **RADAR, snr_db=13, dt_db=3),
        lambda: chart.range("sonar", **SONAR, dt_db=3, loss_db=2),
    ],
)
def test_contradicting_or_missing_arguments_raise_type_error(call):
    with pytest.raises(TypeError):
        call()


def test_save_refuses_an_ending_it_cannot_write(tmp_path):
    with pytest.raises(ValueError, match="^path"):
        chart.roc().save(tmp_path / "chart.pdf")
    assert os.listdir(tmp_path) == []
