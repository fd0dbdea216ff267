"""Charts for notebooks, drawn by the same chart code as the command line's
--plot: the calculator's ROC and S/N views (roc, snr), a design's p(D)
against the S/N per pulse (design), and a radar's or sonar's chart against
the range (range). Each returns a Chart, which a notebook shows as SVG and
.save() writes to a .svg or .png file, each the command line's byte for
byte (PNG painted by the command line's own chart module).

Unlike the rest of roccalc, probabilities here are fractions in (0, 1):
p_fa=1e-6 is the 0.0001 % the command line is given. Every chart takes
size=(width, height) in pixels (100 to 10000, default 800 x 800) and
lang="it" or "en" (default: the locale's, else Italian).

A value the chart cannot take raises ValueError naming the argument;
arguments that contradict each other raise TypeError.
"""

from __future__ import annotations

import builtins
import math
import numbers
import os
from collections.abc import Iterable
from decimal import Decimal
from typing import Any, Callable, Optional, Sequence, Tuple, Union

from . import _core
from ._arrays import percent_hint, shortest_decimal
from ._files import write_whole
from . import range as _range
from .design import MODELS, _model_codes

__all__ = ["Chart", "design", "range", "roc", "snr"]

# The readers of roccalc.design and roccalc.range, typed for this module.
_codes: Callable[[object], Any] = _model_codes
_sonar_mode: Callable[..., int] = _range._mode
_spreading: Callable[..., int] = _range._spreading_code

_Size = Tuple[int, int]
_Path = Union[str, "os.PathLike[str]"]

# As the command line's --plot-size.
_SMALLEST = 100
_LARGEST = 10000
# Curves a chart draws at most, and the bounds of --curves.
_MOST_CURVES = 12
_LARGEST_D = 40.0
_LARGEST_CURVE_PFA = 0.5
_PULSES = _core.design_bounds()["pulses"]


class Chart:
    """A chart as the command line draws it: `_repr_svg_` for notebooks,
    `svg()` for its text, `png_bytes()` for its image and `save(path)` for
    a .svg or .png file."""

    def __init__(self, data: _core.ChartData, size: _Size) -> None:
        self._data = data
        self._size = size

    @property
    def size(self) -> _Size:
        """(width, height) in pixels."""
        return self._size

    @property
    def title(self) -> str:
        """The chart's title, in its language."""
        return self._data.title

    def svg_bytes(self) -> bytes:
        """The SVG document as the command line writes it (UTF-8)."""
        return _core.chart_svg(self._data, *self._size)

    def png_bytes(self) -> bytes:
        """The PNG image as the command line paints it for --plot x.png,
        by its chart module; OSError when that module is missing or
        broken, saying why."""
        return _core.chart_png(self._data, *self._size)

    def svg(self) -> str:
        """The SVG document as text."""
        return self.svg_bytes().decode("utf-8")

    def _repr_svg_(self) -> str:
        return self.svg()

    def __repr__(self) -> str:
        return f"<roccalc chart {self.title!r} {self._size[0]}x{self._size[1]}>"

    def save(self, path: _Path) -> None:
        """Writes the chart to path, which must end in .svg or .png. A
        regular file is replaced only by a complete new one, keeping its
        permissions; a failure raises OSError naming path and leaves no
        part behind, and any old file as it was."""
        name = os.fspath(path)
        ending = name.lower()
        if ending.endswith(".svg"):
            data = self.svg_bytes()
        elif ending.endswith(".png"):
            try:
                data = self.png_bytes()
            except OSError as error:
                raise OSError(f"{name}: not written, any old file is left as it was: "
                              f"{error}") from None
        else:
            raise ValueError(f"path: the file name must end in .svg or .png: {name!r}")
        write_whole(name, data)


def _number(name: str, value: object) -> float:
    """A finite real number; booleans and text are none."""
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise ValueError(f"{name} must be a number, not {value!r}")
    number = float(value)
    if not math.isfinite(number):
        raise ValueError(f"{name} must be finite, not {number!r}")
    return number


def _text(number: Decimal) -> str:
    """A box's text: fixed notation, no exponent, no trailing zeros."""
    return format(number.normalize(), "f")


def _percent(name: str, value: object, largest: float = 1.0) -> Decimal:
    """A fraction in (0, largest) (or up to it, for curves) as the percent
    typed for it: 1e-6 is 0.0001, the very number the text reads as."""
    fraction = _number(name, value)
    if not 0 < fraction < 1:
        raise ValueError(percent_hint(name, fraction))  # the sentence every function says
    if fraction > largest:
        raise ValueError(f"{name} must be a probability up to {largest:g}, not {fraction!r}")
    return shortest_decimal(fraction) * 100


def _values(value: object) -> list[object]:
    """A value, or the values of a sequence or array."""
    if isinstance(value, (str, bytes)) or not isinstance(value, Iterable):
        return [value]
    return list(value)


def _pair(name: str, value: object, what: str) -> Tuple[object, object]:
    if isinstance(value, (str, bytes)) or not isinstance(value, Iterable):
        raise ValueError(f"{name} must be {what}, not {value!r}")
    both = list(value)
    if len(both) != 2:
        raise ValueError(f"{name} must be {what}, not {value!r}")
    return both[0], both[1]


def _curve_list(name: str, values: list[float]) -> list[float]:
    if not values:
        raise ValueError(f"{name}: give at least one curve")
    if len(values) > _MOST_CURVES:
        raise ValueError(f"{name}: at most {_MOST_CURVES} curves, not {len(values)}")
    if len(set(values)) != len(values):
        raise ValueError(f"{name}: a curve is repeated: {values!r}")
    return values


def _size(size: object) -> _Size:
    sides = []
    for side in _pair("size", size, "(width, height) in pixels"):
        if isinstance(side, bool) or not isinstance(side, numbers.Integral) or not (
                _SMALLEST <= int(side) <= _LARGEST):
            raise ValueError(f"size: each side a whole number of pixels from {_SMALLEST} to "
                             f"{_LARGEST}, not {size!r}")
        sides.append(int(side))
    return sides[0], sides[1]


def _language(lang: Optional[str]) -> str:
    if lang is not None and lang not in _core.chart_languages():
        raise ValueError(f"lang must be one of {tuple(_core.chart_languages())}, not {lang!r}")
    return _core.chart_language(lang)


def _session(signal_to_noise: bool, curves: list[float], point: object, band: object,
             rc: object, size: object, lang: Optional[str]) -> Chart:
    shape = _size(size)
    language = _language(lang)
    texts: dict[str, str] = {}
    if point is not None:
        p_fa, p_d = _pair("point", point, "(p_fa, p_d)")
        texts["pfa"] = _text(_percent("point p_fa", p_fa))
        texts["pd"] = _text(_percent("point p_d", p_d))
    if (band is None) != (rc is None):
        raise TypeError("band and rc go together")
    if band is not None:
        if point is None:
            raise TypeError("band and rc give the point's S/N: they go with point")
        texts["band"] = _text(shortest_decimal(_number("band", band)))
        texts["rc"] = _text(shortest_decimal(_number("rc", rc)))
    data, said = _core.chart_session(signal_to_noise, curves, texts, language)
    if said:
        # The calculator's words name its boxes; the point's are in percent.
        names = {"pfa": "point", "pd": "point", "band": "band", "rc": "rc"}
        first = said[0]
        raise ValueError(f"{names.get(first.split(' ', 1)[0], 'point')}: {first}")
    return Chart(data, shape)


def roc(d: object = None, *, point: object = None, size: object = (800, 800),
        lang: Optional[str] = None) -> Chart:
    """The ROC chart: p(D) against p(FA) on normal-probability scales, a
    curve per index d (0 < d <= 40, at most 12; default the family 1, 4, 9,
    16, 25, 36), and with point=(p_fa, p_d) the calculator's operating
    point and its curve, as roccalc-cli --pfa --pd --plot --curves."""
    curves = [] if d is None else _curve_list("d", [_number("d", v) for v in _values(d)])
    for value in curves:
        if not 0 < value <= _LARGEST_D:
            raise ValueError(f"d: each above 0 and up to {_LARGEST_D:g}, not {value!r}")
    return _session(False, curves, point, None, None, size, lang)


def snr(p_fa: object = None, *, point: object = None, band: object = None, rc: object = None,
        size: object = (800, 800), lang: Optional[str] = None) -> Chart:
    """p(D) against the S/N in dB: a curve per false-alarm probability p_fa
    (a fraction up to 0.5, at most 12; default 0.001, 0.01, 0.1), with
    point=(p_fa, p_d) the calculator's curve at its threshold and, with the
    bandwidth band (Hz) and RC time rc (s), its operating point on an S/N
    axis of that B·RC (else B·RC = 1/2); as roccalc-cli --plot-kind snr."""
    curves = [] if p_fa is None else _curve_list(
        "p_fa", [float(_percent("p_fa", v, _LARGEST_CURVE_PFA)) for v in _values(p_fa)])
    return _session(True, curves, point, band, rc, size, lang)


def _design_names(key: str) -> str:
    return {"pfa": "p_fa", "pd": "p_d"}.get(key, key)


def design(p_fa: object, p_d: object = None, *, snr_db: object = None, pulses: object = 1,
           model: object = 0, curves: object = None, size: object = (800, 800),
           lang: Optional[str] = None) -> Chart:
    """A design's chart: p(D) against the S/N per pulse at p_fa, a curve per
    model (a name or number as roccalc.design reads it, a list of them, or
    "all") at `pulses` pulses, or for one model a curve per N in `curves`;
    the design's answer for p_d (or at snr_db, dB) as its point. As
    roccalc-cli design --plot."""
    shape = _size(size)
    language = _language(lang)
    pfa = float(_percent("p_fa", p_fa))
    if (p_d is None) == (snr_db is None):
        raise TypeError("give p_d (for the S/N needed) or snr_db (for p(D)), one of them")
    pd = None if p_d is None else float(_percent("p_d", p_d))
    decibels = None if snr_db is None else _number("snr_db", snr_db)
    count = _number("pulses", pulses)
    if isinstance(model, str) and model == "all":
        codes = [float(code) for code in builtins.range(len(MODELS))]
    else:
        codes = [float(_codes(m)) for m in _values(model)]
    if not codes:
        raise ValueError("model: give at least one")
    each: list[int] = []
    if curves is not None:
        if len(codes) != 1:
            raise TypeError("curves lists values of N for one model, not several")
        low, high = _PULSES
        for value in _values(curves):
            n = _number("curves", value)
            if not (low <= n <= high and n == math.floor(n)):
                raise ValueError(f"curves: each N a whole number from {low:g} to {high:g}, "
                                 f"not {value!r}")
            each.append(int(n))
        _curve_list("curves", [float(n) for n in each])
    data, refusal = _core.chart_design(pfa, pd, decibels, count, codes, each, language)
    if refusal is not None:
        key, words = refusal
        raise ValueError(f"{_design_names(key)}: {words}")
    assert data is not None
    return Chart(data, shape)


# The range engine's inputs as this function names them (roccalc.range's
# names, with the probabilities as fractions).
_RANGE_NAMES = {**_range._ARGUMENT, "pfa": "p_fa", "pd": "p_d", "snr-db": "snr_db"}
_RADAR = ("frequency_hz", "power_w", "pulse_width_s", "gain_db", "rcs_m2", "rx_gain_db",
          "noise_temp_k", "noise_figure_db", "antenna_temp_k", "snr_db")
_SONAR = ("source_level_db", "noise_level_db", "directivity_db", "target_strength_db",
          "reverberation_level_db", "transition_range_m", "absorption_db_per_km", "dt_db",
          "frequency_hz")
_KINDS = ("pd", "level")


def range(system: str, *, kind: str = "pd", frequency_hz: object = None,
          power_w: object = None, pulse_width_s: object = None, gain_db: object = None,
          rcs_m2: object = None, rx_gain_db: object = None, noise_temp_k: object = None,
          noise_figure_db: object = None, antenna_temp_k: object = None,
          loss_db: object = None, source_level_db: object = None,
          noise_level_db: object = None, directivity_db: object = None,
          target_strength_db: object = None, reverberation_level_db: object = None,
          spreading: str = "spherical", transition_range_m: object = None,
          absorption_db_per_km: object = None, snr_db: object = None, dt_db: object = None,
          p_fa: object = None, p_d: object = None, pulses: object = None, model: object = None,
          range_m: object = None, size: object = (800, 800),
          lang: Optional[str] = None) -> Chart:
    """A radar's or sonar's chart against the range in km, the detection
    range marked: kind "pd" p(D) (where a law gives it: the design
    engine's, from p_fa and p_d with `pulses` and `model`), or "level" the
    S/N (radar) or signal excess (sonar) with the level detection needs.
    The system's arguments are roccalc.range's, in its units: a radar as
    radar_range_m takes it (loss_db a number or one per line of the
    budget; noise_figure_db 0 without noise_temp_k), a sonar as
    sonar_detection_range_m (absorption in dB/km, 0 unless given). As
    roccalc-cli range radar|sonar --plot [--plot-kind level]."""
    if system not in ("radar", "sonar"):
        raise ValueError(f"system must be 'radar' or 'sonar', not {system!r}")
    if kind not in _KINDS:
        raise ValueError(f"kind must be one of {_KINDS}, not {kind!r}")
    shape = _size(size)
    language = _language(lang)
    given = {name: value for name, value in locals().items() if value is not None and (
        name in _RADAR or name in _SONAR or name in ("loss_db", "range_m"))}
    other = _SONAR if system == "radar" else _RADAR + ("loss_db",)
    mine = _RADAR if system == "radar" else _SONAR
    stray = sorted(name for name in given if name in other and name not in mine)
    if stray:
        raise TypeError(f"a {system} takes no {', '.join(stray)}")
    named = {value: key for key, value in _RANGE_NAMES.items()}
    numbers = {named[name]: _number(name, value) for name, value in given.items()
               if name != "loss_db"}
    typed = "snr_db" if system == "radar" else "dt_db"
    wanted = None
    if p_fa is not None or p_d is not None:
        if typed in given:
            raise TypeError(f"give {typed} or p_fa and p_d, not both")
        if p_fa is None or p_d is None:
            raise TypeError("the design engine needs both p_fa and p_d")
        wanted = (float(_percent("p_fa", p_fa)), float(_percent("p_d", p_d)),
                  _number("pulses", 1 if pulses is None else pulses),
                  float(_codes(0 if model is None else model)))
    elif pulses is not None or model is not None:
        raise TypeError("pulses and model go with p_fa and p_d")
    elif typed not in given:
        raise TypeError(f"give {typed}, or p_fa and p_d for the design engine's")
    level = kind == "level"
    renamed = dict(_RANGE_NAMES)
    if wanted is not None:
        renamed.update({"snr-db": "p_fa, p_d", "dt": "p_fa, p_d"})
    if system == "radar":
        for name in ("frequency_hz", "power_w", "pulse_width_s", "gain_db", "rcs_m2"):
            if name not in given:
                raise TypeError(f"a radar needs {name}")
        if noise_temp_k is not None and noise_figure_db is not None:
            raise TypeError("give noise_temp_k (Ts) or noise_figure_db, not both")
        if noise_temp_k is None:
            numbers.setdefault("noise-figure", 0.0)
            renamed["noise-temp"] = "noise_figure_db, antenna_temp_k"
        losses = [] if loss_db is None else [
            _number("loss_db", value) for value in _values(loss_db)]
        data, refusal = _core.chart_radar(level, numbers, losses, wanted, language)
    else:
        for name in ("source_level_db", "frequency_hz"):
            if name not in given:
                raise TypeError(f"a sonar needs {name}")
        mode = _sonar_mode(noise_level_db, directivity_db, target_strength_db,
                           reverberation_level_db)
        code = _spreading(spreading, transition_range_m)
        data, refusal = _core.chart_sonar(level, mode, code, numbers, wanted, language)
    if refusal is not None:
        key, words = refusal
        raise ValueError(f"{renamed.get(key, key)}: {words}")
    assert data is not None
    return Chart(data, shape)
