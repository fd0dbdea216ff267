"""roccalc.chart: every chart is the command line's --plot file byte for
byte (SVG, and PNG from its chart module), valid XML without a NaN or inf,
saved whole; a chart module missing or broken is an OSError in words;
refusals name the argument."""

import os
import pathlib
import shutil
import stat
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pytest

from roccalc import _core, chart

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


def cli_plot(cli, arguments, folder, env=None, ending="svg"):
    path = folder / f"cli.{ending}"
    result = subprocess.run([cli, *arguments, "--plot", str(path)], capture_output=True,
                            env=env, check=False)
    assert result.returncode == 0, result.stderr.decode()
    return path.read_bytes()


def cli_svg(cli, arguments, folder, env=None):
    return cli_plot(cli, arguments, folder, env)


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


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


@pytest.mark.parametrize("name", SAME_CHARTS)
def test_the_command_lines_png_byte_for_byte(name, cli, tmp_path):
    # The module paints the same bytes run after run (checked), so the
    # file itself is compared, not its pixels.
    make, arguments = SAME_CHARTS[name]
    drawn = make()
    png = drawn.png_bytes()
    assert png.startswith(PNG_SIGNATURE)
    assert png == cli_plot(cli, arguments, tmp_path, ending="png")
    saved = tmp_path / "saved.PNG"
    drawn.save(saved)
    assert saved.read_bytes() == png


# The package as installed under a prefix, run in a process of its own (a
# module once loaded stays loaded): it looks for the chart module where
# CMake installs it, relative to itself.
INSTALLED_SAVE = """
import os, subprocess, sys
from roccalc import _core, chart
if sys.argv[1] == "where":
    print(_core.chart_module_path())
    sys.exit(0)
try:
    chart.roc(point=(0.05, 0.8), lang="en").save(sys.argv[1])
except OSError as error:
    print(error)
    sys.exit(3)
# The module's offscreen platform does not reach the programs started later.
print(subprocess.run(["env"], capture_output=True, text=True).stdout)
"""


def plant_nothing(path, built):
    pass


def plant_copy(path, built):
    shutil.copyfile(built, path)


def plant_cut_short(path, built):
    path.write_bytes(pathlib.Path(built).read_bytes()[:40000])


def plant_text(path, built):
    path.write_text("not a module\n")


def plant_folder(path, built):
    path.mkdir()


def plant_other_library(path, built):
    # A whole shared object of this machine, but not the chart module.
    shutil.copyfile(_core.__file__, path)


# (what lies where the module belongs, the words the error says; None: the PNG is written)
INSTALLED_MODULES = {
    "the module": (plant_copy, None),
    "missing": (plant_nothing, "cannot be opened: No such file or directory"),
    "cut short": (plant_cut_short, "is cut short or damaged"),
    "a text file": (plant_text, "is not a shared object of this machine"),
    "a folder": (plant_folder, "is a directory"),
    "another library": (plant_other_library, "is not the chart module (no roccalc_plot_module)"),
}


@pytest.mark.parametrize("name", INSTALLED_MODULES)
def test_png_from_an_installed_package(name, cli, tmp_path):
    plant, words = INSTALLED_MODULES[name]
    packages = tmp_path / "prefix" / "lib" / "python3" / "dist-packages"
    shutil.copytree(pathlib.Path(chart.__file__).parent, packages / "roccalc",
                    ignore=shutil.ignore_patterns("__pycache__"))
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith("QT_")}
    environment["PYTHONPATH"] = str(packages)

    def run(argument):
        return subprocess.run([sys.executable, "-c", INSTALLED_SAVE, argument],
                              capture_output=True, text=True, env=environment, check=False)

    where = run("where")
    assert where.returncode == 0, where.stderr
    module = pathlib.Path(where.stdout.strip())
    # Inside the prefix, in the library folder's plugins: never the built one.
    assert module.parts[-3:] == ("roccalc", "plugins", "roccalc_plot.so")
    assert module.is_relative_to(tmp_path / "prefix" / "lib")
    module.parent.mkdir(parents=True)
    plant(module, _core.chart_module_path())
    target = tmp_path / "chart.png"
    target.write_bytes(b"old")
    saved = run(str(target))
    if words is None:
        assert saved.returncode == 0, saved.stdout + saved.stderr
        assert target.read_bytes() == cli_plot(
            cli, ["--pfa", "5", "--pd", "80", "--lang", "en"], tmp_path, ending="png")
        assert "QT_QPA_PLATFORM" not in saved.stdout
    else:
        # An error in words, not a crash; the old file left as it was.
        assert saved.returncode == 3, saved.stdout + saved.stderr
        said = saved.stdout.strip()
        assert said.startswith(f"{target}: not written, any old file is left as it was: "
                               "the chart module that paints PNG cannot be used: ")
        assert said.endswith(words)
        assert target.read_bytes() == b"old"
        # SVG needs no module.
        assert run(str(tmp_path / "chart.svg")).returncode == 0
        assert (tmp_path / "chart.svg").read_bytes().startswith(b"<?xml")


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
