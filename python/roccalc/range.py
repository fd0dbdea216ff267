"""The range engine: the radar and the sonar equations, the transmission
loss and the sea's absorption, on numpy arrays.

Units are SI with dB where the equations use them: Hz, W, s, m, m², K, dB,
dB re 1 µPa (sonar levels), dB/km. Probabilities are in percent, as in
roccalc.design. Scalars or arrays, broadcast together: a scalar call gives
a float, else an array of the broadcast shape.

Every row is asked of the C++ engine, which checks each input against its
domain (roccalc.range.INPUTS). A row outside raises ValueError with the
argument's name and the engine's words (errors="raise", the default), or
gives NaN in that place (errors="nan").

Radar (monostatic, per pulse):
    S/N = Pt·τ·Gt·Gr·λ²·σ / ((4π)³·k·Ts·R⁴·L),  λ = c/f,
with Ts given (noise_temp_k) or Ts = 290·(F − 1) + Tant from the noise
figure F and the antenna's temperature (290 K and F 0 dB: Ts 290 K).

Sonar (all levels in dB): passive S/N = SL − TL − (NL − DI); active
noise-limited SL − 2·TL + TS − (NL − DI); reverberation-limited SL − 2·TL +
TS − RL. A sonar is active when target_strength_db is given, and
reverberation-limited when reverberation_level_db is given in place of
noise_level_db.
"""

from __future__ import annotations

from typing import NamedTuple, Optional, Union

import numpy as np
import numpy.typing as npt

from . import _core
from ._arrays import ERRORS, Domain, broadcast, finish
from .design import _model_codes

_Floats = Union[float, npt.NDArray[np.float64]]
_Numbers = npt.ArrayLike

# The engine's inputs, each key with (lowest, highest, unit, English label):
# the domains every door refuses outside of.
INPUTS: dict[str, tuple[float, float, str, str]] = _core.range_inputs()
SPREADINGS = ("spherical", "cylindrical", "practical")
# The engine's detection range lies from 1 m to 10 000 km.
NEAREST_M = 1.0
FARTHEST_M = 1e7

# An input's key in the engine as this module names its argument.
_ARGUMENT = {
    "frequency": "frequency_hz", "power": "power_w", "pulse-width": "pulse_width_s",
    "gain": "gain_db", "rx-gain": "rx_gain_db", "rcs": "rcs_m2", "noise-temp": "noise_temp_k",
    "noise-figure": "noise_figure_db", "antenna-temp": "antenna_temp_k", "loss": "loss_db",
    "source-level": "source_level_db", "noise-level": "noise_level_db",
    "directivity": "directivity_db", "target-strength": "target_strength_db",
    "reverberation-level": "reverberation_level_db", "transition-range": "transition_range_m",
    "absorption": "absorption_db_per_km", "temperature": "temperature_c",
    "salinity": "salinity_ppt", "depth": "depth_m", "ph": "ph", "dt": "dt_db",
    "snr-db": "snr_db", "range": "range_m", "pfa": "pfa", "pd": "pd", "pulses": "pulses",
}


class Absorption(NamedTuple):
    """An absorption in dB/km, and whether the inputs lie inside the ranges
    its formula was fitted on (outside, it is an extrapolation)."""

    db_per_km: object
    fitted: object


def _check_errors(errors: str) -> None:
    if errors not in ERRORS:
        raise ValueError(f"errors must be one of {ERRORS}, not {errors!r}")


def _columns(**values):
    """The given values (None left out) broadcast together and flattened,
    by name; the shape and whether all were scalars."""
    names = [name for name, value in values.items() if value is not None]
    flat, shape, scalar = broadcast(*(values[name] for name in names))
    return dict(zip(names, flat)), shape, scalar


def _finish(answer, shape, scalar, errors: str, renamed=None):
    """The core's arrays shaped as the inputs; the first refused row raised
    with the engine's words unless errors="nan"."""
    *outs, _refused, first = answer
    if first is not None and errors == "raise":
        at, key, words = first
        name = (renamed or {}).get(key) or _ARGUMENT.get(key, key)
        where = "" if outs[0].size == 1 else f" (element {at})"
        raise ValueError(f"{name}: {words}{where}")
    return [finish(out, shape, scalar) for out in outs]


def _required(snr_db, pfa, pd, pulses, model, what: str):
    """The S/N asked: typed (snr_db), or the design engine's for p(D) at
    p(FA) with N pulses on the model. Returns the column values to
    broadcast and whether the design gives it."""
    design = pfa is not None or pd is not None
    if snr_db is not None and design:
        raise TypeError(f"give {what} or pfa and pd, not both")
    if design:
        if pfa is None or pd is None:
            raise TypeError("the design engine needs both pfa and pd")
        return {"pfa": pfa, "pd": pd, "pulses": 1 if pulses is None else pulses,
                "model": _model_codes(0 if model is None else model)}, True
    if pulses is not None or model is not None:
        raise TypeError("pulses and model go with pfa and pd")
    return {what: snr_db}, False


def _design(flat):
    return (flat["pfa"], flat["pd"], flat["pulses"], flat["model"])


# When the design engine finds no S/N, it names the S/N: the inputs it came
# from were p(FA) and p(D).
_DESIGN_NAMES = {"snr-db": "pfa, pd"}


def _radar(figure, frequency_hz, power_w, pulse_width_s, gain_db, rcs_m2, range_m, snr_db,
           pfa, pd, pulses, model, rx_gain_db, noise_temp_k, noise_figure_db, antenna_temp_k,
           loss_db, errors):
    _check_errors(errors)
    if noise_temp_k is not None and noise_figure_db is not None:
        raise TypeError("give noise_temp_k (Ts) or noise_figure_db, not both")
    required, design = ({}, False) if figure == "snr" else _required(
        snr_db, pfa, pd, pulses, model, "snr_db")
    if figure != "snr" and not design and snr_db is None:
        raise TypeError("give snr_db, or pfa and pd for the design engine's S/N")
    flat, shape, scalar = _columns(
        frequency=frequency_hz, power=power_w, pulse_width=pulse_width_s, gain=gain_db,
        rx_gain=gain_db if rx_gain_db is None else rx_gain_db, rcs=rcs_m2,
        noise_temp=noise_temp_k, noise_figure=0 if noise_figure_db is None else noise_figure_db,
        antenna_temp=antenna_temp_k, loss=loss_db, range=range_m, **required)
    answer = _core.range_radar(
        figure, flat["frequency"], flat["power"], flat["pulse_width"], flat["gain"],
        flat["rx_gain"], flat["rcs"], flat.get("noise_temp"), flat["noise_figure"],
        flat["antenna_temp"], flat["loss"], flat.get("range"), flat.get("snr_db"),
        _design(flat) if design else None)
    renamed = dict(_DESIGN_NAMES) if design else {}
    if noise_temp_k is None:
        # Ts is then the noise figure's and the antenna's.
        renamed["noise-temp"] = "noise_figure_db, antenna_temp_k"
    (out,) = _finish(answer, shape, scalar, errors, renamed)
    return out


def radar_snr_db(frequency_hz: _Numbers, power_w: _Numbers, pulse_width_s: _Numbers,
                 gain_db: _Numbers, rcs_m2: _Numbers, range_m: _Numbers, *,
                 rx_gain_db: Optional[_Numbers] = None, noise_temp_k: Optional[_Numbers] = None,
                 noise_figure_db: Optional[_Numbers] = None, antenna_temp_k: _Numbers = 290,
                 loss_db: _Numbers = 0, errors: str = "raise") -> _Floats:
    """The S/N per pulse in dB at range_m (m) of a radar: frequency in Hz,
    peak power in W, pulse width in s, transmit gain in dB (also the
    receive gain unless rx_gain_db is given), the target's cross-section in
    m²; the system temperature Ts in K, or the noise figure in dB with the
    antenna's temperature in K; the losses in dB."""
    return _radar("snr", frequency_hz, power_w, pulse_width_s, gain_db, rcs_m2, range_m, None,
                  None, None, None, None, rx_gain_db, noise_temp_k, noise_figure_db,
                  antenna_temp_k, loss_db, errors)


def radar_range_m(frequency_hz: _Numbers, power_w: _Numbers, pulse_width_s: _Numbers,
                  gain_db: _Numbers, rcs_m2: _Numbers, *, snr_db: Optional[_Numbers] = None,
                  pfa: Optional[_Numbers] = None, pd: Optional[_Numbers] = None,
                  pulses: Optional[_Numbers] = None, model: object = None,
                  rx_gain_db: Optional[_Numbers] = None, noise_temp_k: Optional[_Numbers] = None,
                  noise_figure_db: Optional[_Numbers] = None, antenna_temp_k: _Numbers = 290,
                  loss_db: _Numbers = 0, errors: str = "raise") -> _Floats:
    """The detection range in m: where the S/N per pulse falls to snr_db
    (dB), or to the design engine's required S/N for p(D) pd at p(FA) pfa
    (both in percent) with `pulses` pulses (1) on `model` (0 to 4 for
    Swerling, or "coherent"; 0). The radar as radar_snr_db takes it."""
    return _radar("range", frequency_hz, power_w, pulse_width_s, gain_db, rcs_m2, None, snr_db,
                  pfa, pd, pulses, model, rx_gain_db, noise_temp_k, noise_figure_db,
                  antenna_temp_k, loss_db, errors)


def radar_power_w(frequency_hz: _Numbers, pulse_width_s: _Numbers, gain_db: _Numbers,
                  rcs_m2: _Numbers, range_m: _Numbers, *, snr_db: Optional[_Numbers] = None,
                  pfa: Optional[_Numbers] = None, pd: Optional[_Numbers] = None,
                  pulses: Optional[_Numbers] = None, model: object = None,
                  rx_gain_db: Optional[_Numbers] = None, noise_temp_k: Optional[_Numbers] = None,
                  noise_figure_db: Optional[_Numbers] = None, antenna_temp_k: _Numbers = 290,
                  loss_db: _Numbers = 0, errors: str = "raise") -> _Floats:
    """The peak power in W that gives snr_db (dB), or the design engine's
    required S/N (as radar_range_m takes it), at range_m (m)."""
    # The power asked plays no part: 1 W lies inside its domain.
    return _radar("power", frequency_hz, 1.0, pulse_width_s, gain_db, rcs_m2, range_m, snr_db,
                  pfa, pd, pulses, model, rx_gain_db, noise_temp_k, noise_figure_db,
                  antenna_temp_k, loss_db, errors)


def _spreading_code(spreading: str, transition_range_m) -> int:
    if spreading not in SPREADINGS:
        raise ValueError(f"spreading must be one of {SPREADINGS}, not {spreading!r}")
    if spreading == "practical" and transition_range_m is None:
        raise TypeError("practical spreading needs transition_range_m (m)")
    if spreading != "practical" and transition_range_m is not None:
        raise TypeError("transition_range_m goes with practical spreading only")
    return SPREADINGS.index(spreading)


def transmission_loss_db(range_m: _Numbers, *, spreading: str = "spherical",
                         transition_range_m: Optional[_Numbers] = None,
                         absorption_db_per_km: _Numbers = 0, errors: str = "raise") -> _Floats:
    """The one-way transmission loss in dB re 1 m at range_m (m): spherical
    20·log10 r, cylindrical 10·log10 r, or practical (spherical up to
    transition_range_m r₀, then 20·log10 r₀ + 10·log10(r/r₀)), plus the
    absorption in dB/km times the range in km."""
    _check_errors(errors)
    code = _spreading_code(spreading, transition_range_m)
    flat, shape, scalar = _columns(
        r0=1000 if transition_range_m is None else transition_range_m,
        alpha=absorption_db_per_km, range=range_m)
    answer = _core.range_transmission_loss(code, flat["r0"], flat["alpha"], flat["range"])
    (out,) = _finish(answer, shape, scalar, errors)
    return out


def _absorption(francois_garrison: bool, frequency_hz, temperature_c, salinity_ppt, depth_m,
                ph, errors) -> Absorption:
    _check_errors(errors)
    flat, shape, scalar = _columns(f=frequency_hz, t=temperature_c, s=salinity_ppt,
                                   d=depth_m, ph=ph)
    answer = _core.range_absorption(francois_garrison, flat["f"], flat["t"], flat["s"],
                                    flat["d"], flat["ph"])
    value, fitted = _finish(answer, shape, scalar, errors)
    # A refused row is no fit.
    fitted = np.where(np.isnan(fitted), False, np.asarray(fitted) == 1)
    return Absorption(value, bool(fitted) if scalar else fitted)


def thorp(frequency_hz: _Numbers, *, errors: str = "raise") -> Absorption:
    """Thorp's absorption of sea water at frequency_hz (Hz), in dB/km, and
    whether the frequency lies where it was fitted (0.1 to 50 kHz)."""
    return _absorption(False, frequency_hz, 10, 35, 0, 8, errors)


def thorp_db_per_km(frequency_hz: _Numbers, *, errors: str = "raise") -> _Floats:
    """Thorp's absorption of sea water in dB/km at frequency_hz (Hz)."""
    return thorp(frequency_hz, errors=errors).db_per_km


def francois_garrison(frequency_hz: _Numbers, temperature_c: _Numbers = 10,
                      salinity_ppt: _Numbers = 35, depth_m: _Numbers = 0, ph: _Numbers = 8, *,
                      errors: str = "raise") -> Absorption:
    """Francois and Garrison's absorption of sea water in dB/km at
    frequency_hz (Hz), the water's temperature (°C), salinity (ppt), the
    depth (m) and the pH, and whether all lie where it was fitted (200 Hz
    to 1 MHz, −2 to 22 °C (0 to 30 above 500 kHz), 30 to 35 ppt, 0 to
    3500 m, pH 7.7 to 8.3)."""
    return _absorption(True, frequency_hz, temperature_c, salinity_ppt, depth_m, ph, errors)


def francois_garrison_db_per_km(frequency_hz: _Numbers, temperature_c: _Numbers = 10,
                                salinity_ppt: _Numbers = 35, depth_m: _Numbers = 0,
                                ph: _Numbers = 8, *, errors: str = "raise") -> _Floats:
    """Francois and Garrison's absorption in dB/km, as francois_garrison;
    its `fitted` tells whether the inputs lie where the formula was fitted."""
    return francois_garrison(frequency_hz, temperature_c, salinity_ppt, depth_m, ph,
                             errors=errors).db_per_km


def _mode(noise_level_db, directivity_db, target_strength_db, reverberation_level_db) -> int:
    """0 passive, 1 active noise-limited, 2 active reverberation-limited."""
    if reverberation_level_db is not None:
        if target_strength_db is None:
            raise TypeError("reverberation_level_db is an active sonar's: give target_strength_db")
        if noise_level_db is not None or directivity_db is not None:
            raise TypeError("reverberation-limited: noise_level_db and directivity_db play no part")
        return 2
    if noise_level_db is None:
        raise TypeError("give noise_level_db (noise-limited) or reverberation_level_db")
    return 0 if target_strength_db is None else 1


def _sonar(figure, source_level_db, noise_level_db, directivity_db, target_strength_db,
           reverberation_level_db, spreading, transition_range_m, absorption_db_per_km,
           range_m, tl_db, dt_db, pfa, pd, pulses, model, errors):
    _check_errors(errors)
    mode = _mode(noise_level_db, directivity_db, target_strength_db, reverberation_level_db)
    code = _spreading_code(spreading, transition_range_m)
    required, design = {}, False
    if figure in ("range", "fom"):
        required, design = _required(dt_db, pfa, pd, pulses, model, "dt")
        if not design and dt_db is None:
            raise TypeError("give dt_db, or pfa and pd for the design engine's DT")
    # The terms a mode does not use are given as 0, inside every domain.
    flat, shape, scalar = _columns(
        sl=source_level_db, nl=0 if noise_level_db is None else noise_level_db,
        di=0 if directivity_db is None else directivity_db,
        ts=0 if target_strength_db is None else target_strength_db,
        rl=0 if reverberation_level_db is None else reverberation_level_db,
        r0=1000 if transition_range_m is None else transition_range_m,
        alpha=absorption_db_per_km, range=range_m, tl=tl_db, **required)
    if figure == "snr_tl":
        # The engine has no domain for a loss given whole: any finite one.
        domain = Domain(errors, flat["tl"].size)
        domain.require("tl_db", flat["tl"], np.isfinite(flat["tl"]), "finite")
        (flat["tl"],) = domain.masked(flat["tl"])
    answer = _core.range_sonar(
        figure, mode, code, flat["sl"], flat["nl"], flat["di"], flat["ts"], flat["rl"],
        flat["r0"], flat["alpha"], flat.get("dt"), _design(flat) if design else None,
        flat.get("range"), flat.get("tl"))
    renamed = {"snr-db": "pfa, pd", "dt": "pfa, pd"} if design else {}
    (out,) = _finish(answer, shape, scalar, errors, renamed)
    return out


def sonar_snr_db(source_level_db: _Numbers, noise_level_db: Optional[_Numbers] = None,
                 directivity_db: Optional[_Numbers] = None, *, tl_db: Optional[_Numbers] = None,
                 range_m: Optional[_Numbers] = None,
                 target_strength_db: Optional[_Numbers] = None,
                 reverberation_level_db: Optional[_Numbers] = None, spreading: str = "spherical",
                 transition_range_m: Optional[_Numbers] = None,
                 absorption_db_per_km: _Numbers = 0, errors: str = "raise") -> _Floats:
    """The S/N in dB at the receiver (SE + DT) of a passive or active sonar:
    source, noise and reverberation levels in dB re 1 µPa at 1 m, the
    directivity index (0 unless given) and the target strength in dB. The
    loss is tl_db (one way, dB), or that of the path at range_m (m):
    spreading, transition_range_m and absorption_db_per_km as in
    transmission_loss_db."""
    if (tl_db is None) == (range_m is None):
        raise TypeError("give tl_db or range_m, one of them")
    if tl_db is not None and (spreading != "spherical" or transition_range_m is not None
                              or not np.all(np.asarray(absorption_db_per_km) == 0)):
        raise TypeError("tl_db is the whole loss: the path's arguments go with range_m")
    return _sonar("snr" if tl_db is None else "snr_tl", source_level_db, noise_level_db,
                  directivity_db, target_strength_db, reverberation_level_db, spreading,
                  transition_range_m, absorption_db_per_km, range_m, tl_db, None, None, None,
                  None, None, errors)


def sonar_detection_range_m(source_level_db: _Numbers, noise_level_db: Optional[_Numbers] = None,
                            directivity_db: Optional[_Numbers] = None, *,
                            dt_db: Optional[_Numbers] = None, pfa: Optional[_Numbers] = None,
                            pd: Optional[_Numbers] = None, pulses: Optional[_Numbers] = None,
                            model: object = None, target_strength_db: Optional[_Numbers] = None,
                            reverberation_level_db: Optional[_Numbers] = None,
                            spreading: str = "spherical",
                            transition_range_m: Optional[_Numbers] = None,
                            absorption_db_per_km: _Numbers = 0,
                            errors: str = "raise") -> _Floats:
    """The detection range in m: the largest range from 1 m up to 10⁷ m
    where the signal excess S/N − DT is 0 or more. DT in dB is dt_db, or
    the design engine's required S/N for p(D) pd at p(FA) pfa (percent)
    with `pulses` pulses on `model`. NaN where the excess is below 0 even
    at 1 m; inf where it is still 0 or more at 10⁷ m. The sonar and its
    path as sonar_snr_db takes them (with a range, not a loss)."""
    return _sonar("range", source_level_db, noise_level_db, directivity_db, target_strength_db,
                  reverberation_level_db, spreading, transition_range_m, absorption_db_per_km,
                  None, None, dt_db, pfa, pd, pulses, model, errors)


def sonar_figure_of_merit_db(source_level_db: _Numbers,
                             noise_level_db: Optional[_Numbers] = None,
                             directivity_db: Optional[_Numbers] = None, *,
                             dt_db: Optional[_Numbers] = None, pfa: Optional[_Numbers] = None,
                             pd: Optional[_Numbers] = None, pulses: Optional[_Numbers] = None,
                             model: object = None, target_strength_db: Optional[_Numbers] = None,
                             reverberation_level_db: Optional[_Numbers] = None,
                             errors: str = "raise") -> _Floats:
    """The figure of merit in dB: the one-way transmission loss at which the
    signal excess is 0 (passive SL − (NL − DI) − DT; active half the
    two-way budget). DT as sonar_detection_range_m takes it."""
    return _sonar("fom", source_level_db, noise_level_db, directivity_db, target_strength_db,
                  reverberation_level_db, "spherical", None, 0, None, None, dt_db, pfa, pd,
                  pulses, model, errors)
