"""The range engine: the radar and the sonar equations, the transmission
loss and the sea's absorption, on numpy arrays.

Units are SI with dB where the equations use them: Hz, W, s, m, m², K, dB,
dB re 1 µPa (sonar levels), dB/km. Probabilities are probabilities in
(0, 1), p_fa and p_d, as in roccalc.design (a value in (1, 100] is refused
as the percent it looks like). Scalars or arrays, broadcast together: a
scalar call gives a float, else an array of the broadcast shape (masked
where an input was).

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

from typing import Any, Dict, List, NamedTuple, Optional, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _core
from ._arrays import (ERRORS, BoolArray, Domain, FloatArray, finish, is_masked, mask_of,
                      masked_array, read_number, typed_percent)
from .design import CFAR_KINDS, _check_detection, _check_p_fa, _model_codes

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
    "snr-db": "snr_db", "range": "range_m", "pfa": "p_fa", "pd": "p_d", "pulses": "pulses",
}


class Absorption(NamedTuple):
    """An absorption in dB/km, and whether the inputs lie inside the ranges
    its formula was fitted on (outside, it is an extrapolation)."""

    db_per_km: _Floats
    fitted: Union[bool, BoolArray]


def _check_errors(errors: str) -> None:
    if errors not in ERRORS:
        raise ValueError(f"errors must be one of {ERRORS}, not {errors!r}")


class _Shape(NamedTuple):
    """The inputs' broadcast shape, whether all were scalars, and the rows
    masked in any of them (None when none was a masked array)."""

    shape: Tuple[int, ...]
    scalar: bool
    mask: Optional[BoolArray]


# The engine's refusal of a row: (row, input key, English words).
_First = Optional[Tuple[int, str, str]]
# What the engine answers: its arrays, the refused rows and the first refusal.
_Answer = Union[Tuple[FloatArray, BoolArray, _First],
                Tuple[FloatArray, FloatArray, BoolArray, _First]]
_DesignColumns = Tuple[FloatArray, FloatArray, FloatArray, FloatArray]


def _columns(**values: object) -> Tuple[Dict[str, FloatArray], _Shape]:
    """The given values (None left out) read as numbers, broadcast together
    and flattened, by name; their _Shape. A masked row is sent as NaN."""
    names = [name for name, value in values.items() if value is not None]
    read = [read_number(_ARGUMENT.get(name.replace("_", "-"), name), values[name])
            for name in names]
    arrays = [a for a, _ in read]
    scalar = all(a.ndim == 0 for a in arrays)
    shaped = np.broadcast_arrays(*arrays)
    shape = shaped[0].shape
    flat = [np.ascontiguousarray(a, dtype=np.float64).reshape(-1).copy() for a in shaped]
    mask: Optional[BoolArray] = None
    for _, m in read:
        if m is not None:
            mask = np.broadcast_to(m, shape).reshape(-1) | (False if mask is None else mask)
    if mask is not None:
        for column in flat:
            column[mask] = np.nan
    return dict(zip(names, flat)), _Shape(shape, scalar, mask)


def _finish(answer: _Answer, shape: _Shape, errors: str,
            renamed: Optional[Dict[str, str]] = None) -> List[Any]:
    """The core's arrays shaped as the inputs; the first refused row raised
    with the engine's words unless errors="nan". A masked row is refused
    by the core (its NaN) but is no error: then the first other refused
    row is asked of the core again, alone."""
    *outs, refused, given = answer
    # A masked row's refusal is replaced by one with neither key nor words.
    first: Optional[Tuple[int, Optional[str], Optional[str]]] = given
    if first is not None and errors == "raise":
        at, key, words = first
        if shape.mask is not None and shape.mask[at]:
            rows = np.flatnonzero(np.asarray(refused, dtype=bool) & ~shape.mask)
            first = None if rows.size == 0 else (int(rows[0]), None, None)
    if first is not None and errors == "raise":
        at, key, words = first
        if key is None:
            raise ValueError(f"element {at}: outside the engine's domain (errors='nan' "
                             "gives NaN there)")
        name = (renamed or {}).get(key) or _ARGUMENT.get(key, key)
        where = "" if outs[0].size == 1 else f" (element {at})"
        raise ValueError(f"{name}: {words}{where}")
    if shape.mask is not None:
        return [masked_array(np.asarray(out).reshape(shape.shape),
                             mask=shape.mask.reshape(shape.shape)) for out in outs]
    return [finish(out, shape.shape, shape.scalar) for out in outs]


def _design_probabilities(p_fa: object, p_d: object, errors: str) -> List[FloatArray]:
    """p_fa and p_d checked as roccalc.design checks them (the same
    sentences), then in the window's percent that the engine's table of
    inputs holds; a refused row is NaN (the engine refuses it too)."""
    (a, mask_a), (b, mask_b) = read_number("p_fa", p_fa), read_number("p_d", p_d)
    a, b = (np.array(x, dtype=np.float64) for x in np.broadcast_arrays(a, b))
    masks = [np.broadcast_to(m, a.shape) for m in (mask_a, mask_b) if m is not None]
    domain = Domain(errors, a.size)
    if masks:
        domain.skip(np.logical_or.reduce(masks).reshape(-1))
    flat_a, flat_b = a.reshape(-1), b.reshape(-1)
    _check_p_fa(domain, flat_a)
    _check_detection(domain, "p_d", flat_b, flat_a)
    percent = [typed_percent(np.where(domain.bad, np.nan, x)).reshape(a.shape)
               for x in (flat_a, flat_b)]
    if masks:
        mask = np.logical_or.reduce(masks)
        return [masked_array(x, mask=mask) for x in percent]
    return percent


def _required(snr_db: Optional[_Numbers], p_fa: Optional[_Numbers], p_d: Optional[_Numbers],
              pulses: Optional[_Numbers], model: object, what: str,
              errors: str, chain: _Chain = None) -> Tuple[Dict[str, object], bool]:
    """The S/N asked: typed (snr_db), or the design engine's for p_d at
    p_fa with N pulses on the model. Returns the column values to
    broadcast and whether the design gives it."""
    design = p_fa is not None or p_d is not None
    if snr_db is not None and design:
        raise TypeError(f"give {what} or p_fa and p_d, not both")
    if design:
        if p_fa is None or p_d is None:
            raise TypeError("the design engine needs both p_fa and p_d")
        pfa_percent, pd_percent = _design_probabilities(p_fa, p_d, errors)
        return {"pfa": pfa_percent, "pd": pd_percent,
                "pulses": 1 if pulses is None else pulses,
                "model": _model_codes(0 if model is None else model, errors)}, True
    if pulses is not None or model is not None or chain is not None:
        raise TypeError("pulses, model and the chain go with p_fa and p_d")
    return {what: snr_db}, False


_Chain = Optional[Tuple[int, int, int, int, int, int]]


class Chain(NamedTuple):
    """The detection chain after the integrator, as roccalc.design and the
    window's design tab take it: a CFAR (cfar "ca", "go", "so" or "os",
    its reference cells, the OS rank, three quarters of the cells when
    None), M of N dwells (m_of_n=(M, N)) and scans. The design's S/N is
    then the whole chain's."""
    cfar: Optional[str] = None
    cells: Optional[int] = None
    rank: Optional[int] = None
    m_of_n: Optional[Tuple[int, int]] = None
    scans: Optional[int] = None


def _whole_in(name: str, value: object, low: int, high: int) -> int:
    if (isinstance(value, (bool, np.bool_)) or not isinstance(value, (int, np.integer))
            or not low <= int(value) <= high):
        raise ValueError(f"{name} must be a whole number from {low} to {high}, not {value!r}")
    return int(value)


def _chain_stages(chain: Chain) -> _Chain:
    """The chain as the core takes it (CFAR kind -1 for none, then ca, go,
    so, os; cells; rank, 0 for three quarters; M; N; scans), checked; None
    when nothing of it is asked."""
    if chain == Chain():
        return None
    kind = -1
    if chain.cfar is not None:
        if not isinstance(chain.cfar, str) or chain.cfar.lower() not in CFAR_KINDS:
            raise ValueError(f"cfar must be one of {CFAR_KINDS}, not {chain.cfar!r}")
        kind = CFAR_KINDS.index(chain.cfar.lower())
    elif chain.cells is not None or chain.rank is not None:
        raise TypeError("cells and rank go with cfar")
    cells = 16 if chain.cells is None else _whole_in("cells", chain.cells, 1, 1024)
    if chain.cfar in ("go", "so") and cells % 2:
        raise ValueError("cells: go and so split the window in halves: an even number")
    rank = 0
    if chain.rank is not None:
        if chain.cfar != "os":
            raise TypeError("rank goes with cfar='os' only")
        rank = _whole_in("rank", chain.rank, 1, cells)
    m, n = 1, 1
    if chain.m_of_n is not None:
        if not isinstance(chain.m_of_n, tuple) or len(chain.m_of_n) != 2:
            raise TypeError(f"m_of_n must be a pair (M, N), not {chain.m_of_n!r}")
        n = _whole_in("N of m_of_n", chain.m_of_n[1], 1, 100)
        m = _whole_in("M of m_of_n", chain.m_of_n[0], 1, n)
    scans = 1 if chain.scans is None else _whole_in("scans", chain.scans, 1, 1000)
    return (kind, cells, rank, m, n, scans)


def _design(flat: Dict[str, FloatArray],
            chain: _Chain) -> Tuple[FloatArray, FloatArray, FloatArray, FloatArray, _Chain]:
    return (flat["pfa"], flat["pd"], flat["pulses"], flat["model"], chain)


# When the design engine finds no S/N, it names the S/N: the inputs it came
# from were p(FA) and p(D).
_DESIGN_NAMES = {"snr-db": "p_fa, p_d"}


def _radar(figure: str, frequency_hz: _Numbers, power_w: _Numbers, pulse_width_s: _Numbers,
           gain_db: _Numbers, rcs_m2: _Numbers, range_m: Optional[_Numbers],
           snr_db: Optional[_Numbers], p_fa: Optional[_Numbers], p_d: Optional[_Numbers],
           pulses: Optional[_Numbers], model: object, rx_gain_db: Optional[_Numbers],
           noise_temp_k: Optional[_Numbers], noise_figure_db: Optional[_Numbers],
           antenna_temp_k: _Numbers, loss_db: _Numbers, errors: str,
           chain: _Chain = None) -> _Floats:
    _check_errors(errors)
    if noise_temp_k is not None and noise_figure_db is not None:
        raise TypeError("give noise_temp_k (Ts) or noise_figure_db, not both")
    required: Dict[str, object]
    required, design = ({}, False) if figure == "snr" else _required(
        snr_db, p_fa, p_d, pulses, model, "snr_db", errors, chain)
    if figure != "snr" and not design and snr_db is None:
        raise TypeError("give snr_db, or p_fa and p_d for the design engine's S/N")
    flat, shape = _columns(
        frequency=frequency_hz, power=power_w, pulse_width=pulse_width_s, gain=gain_db,
        rx_gain=gain_db if rx_gain_db is None else rx_gain_db, rcs=rcs_m2,
        noise_temp=noise_temp_k, noise_figure=0 if noise_figure_db is None else noise_figure_db,
        antenna_temp=antenna_temp_k, loss=loss_db, range=range_m, **required)
    answer = _core.range_radar(
        figure, flat["frequency"], flat["power"], flat["pulse_width"], flat["gain"],
        flat["rx_gain"], flat["rcs"], flat.get("noise_temp"), flat["noise_figure"],
        flat["antenna_temp"], flat["loss"], flat.get("range"), flat.get("snr_db"),
        _design(flat, chain) if design else None)
    renamed = dict(_DESIGN_NAMES) if design else {}
    if noise_temp_k is None:
        # Ts is then the noise figure's and the antenna's.
        renamed["noise-temp"] = "noise_figure_db, antenna_temp_k"
    out: _Floats
    (out,) = _finish(answer, shape, errors, renamed)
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
                  p_fa: Optional[_Numbers] = None, p_d: Optional[_Numbers] = None,
                  pulses: Optional[_Numbers] = None, model: object = None,
                  rx_gain_db: Optional[_Numbers] = None, noise_temp_k: Optional[_Numbers] = None,
                  noise_figure_db: Optional[_Numbers] = None, antenna_temp_k: _Numbers = 290,
                  loss_db: _Numbers = 0, chain: Chain = Chain(),
                  errors: str = "raise") -> _Floats:
    """The detection range in m: where the S/N per pulse falls to snr_db
    (dB), or to the design engine's required S/N for p(D) p_d at p(FA) p_fa
    (probabilities) with `pulses` pulses (1) on `model` (0 to 4 for
    Swerling, or "coherent"; 0), through `chain` (a Chain) where one is
    given. The radar as radar_snr_db takes it."""
    return _radar("range", frequency_hz, power_w, pulse_width_s, gain_db, rcs_m2, None, snr_db,
                  p_fa, p_d, pulses, model, rx_gain_db, noise_temp_k, noise_figure_db,
                  antenna_temp_k, loss_db, errors, _chain_stages(chain))


def radar_power_w(frequency_hz: _Numbers, pulse_width_s: _Numbers, gain_db: _Numbers,
                  rcs_m2: _Numbers, range_m: _Numbers, *, snr_db: Optional[_Numbers] = None,
                  p_fa: Optional[_Numbers] = None, p_d: Optional[_Numbers] = None,
                  pulses: Optional[_Numbers] = None, model: object = None,
                  rx_gain_db: Optional[_Numbers] = None, noise_temp_k: Optional[_Numbers] = None,
                  noise_figure_db: Optional[_Numbers] = None, antenna_temp_k: _Numbers = 290,
                  loss_db: _Numbers = 0, chain: Chain = Chain(),
                  errors: str = "raise") -> _Floats:
    """The peak power in W that gives snr_db (dB), or the design engine's
    required S/N (as radar_range_m takes it, its chain too), at range_m
    (m)."""
    # The power asked plays no part: 1 W lies inside its domain.
    return _radar("power", frequency_hz, 1.0, pulse_width_s, gain_db, rcs_m2, range_m, snr_db,
                  p_fa, p_d, pulses, model, rx_gain_db, noise_temp_k, noise_figure_db,
                  antenna_temp_k, loss_db, errors, _chain_stages(chain))


def _spreading_code(spreading: str, transition_range_m: Optional[_Numbers]) -> int:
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
    flat, shape = _columns(
        r0=1000 if transition_range_m is None else transition_range_m,
        alpha=absorption_db_per_km, range=range_m)
    answer = _core.range_transmission_loss(code, flat["r0"], flat["alpha"], flat["range"])
    out: _Floats
    (out,) = _finish(answer, shape, errors)
    return out


def _absorption(francois_garrison: bool, frequency_hz: _Numbers, temperature_c: _Numbers,
                salinity_ppt: _Numbers, depth_m: _Numbers, ph: _Numbers,
                errors: str) -> Absorption:
    _check_errors(errors)
    flat, shape = _columns(f=frequency_hz, t=temperature_c, s=salinity_ppt,
                                   d=depth_m, ph=ph)
    answer = _core.range_absorption(francois_garrison, flat["f"], flat["t"], flat["s"],
                                    flat["d"], flat["ph"])
    value, fitted = _finish(answer, shape, errors)
    # A refused row is no fit.
    fitted = np.where(np.isnan(fitted), False, np.asarray(fitted) == 1)
    return Absorption(value, bool(fitted) if shape.scalar else fitted)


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


def _mode(noise_level_db: Optional[_Numbers], directivity_db: Optional[_Numbers],
          target_strength_db: Optional[_Numbers],
          reverberation_level_db: Optional[_Numbers]) -> int:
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


def _sonar(figure: str, source_level_db: _Numbers, noise_level_db: Optional[_Numbers],
           directivity_db: Optional[_Numbers], target_strength_db: Optional[_Numbers],
           reverberation_level_db: Optional[_Numbers], spreading: str,
           transition_range_m: Optional[_Numbers], absorption_db_per_km: _Numbers,
           range_m: Optional[_Numbers], tl_db: Optional[_Numbers], dt_db: Optional[_Numbers],
           p_fa: Optional[_Numbers], p_d: Optional[_Numbers], pulses: Optional[_Numbers],
           model: object, errors: str, chain: _Chain = None) -> _Floats:
    _check_errors(errors)
    mode = _mode(noise_level_db, directivity_db, target_strength_db, reverberation_level_db)
    code = _spreading_code(spreading, transition_range_m)
    required: Dict[str, object] = {}
    design = False
    if figure in ("range", "fom"):
        required, design = _required(dt_db, p_fa, p_d, pulses, model, "dt", errors, chain)
        if not design and dt_db is None:
            raise TypeError("give dt_db, or p_fa and p_d for the design engine's DT")
    # The terms a mode does not use are given as 0, inside every domain.
    flat, shape = _columns(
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
        flat["r0"], flat["alpha"], flat.get("dt"), _design(flat, chain) if design else None,
        flat.get("range"), flat.get("tl"))
    renamed = {"snr-db": "p_fa, p_d", "dt": "p_fa, p_d"} if design else {}
    out: _Floats
    (out,) = _finish(answer, shape, errors, renamed)
    if figure == "range":
        out = _inside_the_search(out, errors)
    return out


def _inside_the_search(found: Any, errors: str) -> _Floats:
    """The engine marks a range below 1 m as NaN and one beyond 10⁷ m as
    inf: neither is a range, so each is refused in words (or NaN), as a
    required S/N outside its span is."""
    values = np.asarray(found, dtype=np.float64)
    if errors == "raise":
        flat = values.reshape(-1)
        beyond = np.isposinf(flat)
        short = np.isnan(flat) & ~mask_of(found).reshape(-1)
        for rows, words in ((short, "the signal excess is below 0 even at 1 m: no detection "
                             "range"), (beyond, "the signal excess is still 0 or more at 10⁷ m: "
                             "the range lies beyond what is searched")):
            if rows.any():
                at = int(np.flatnonzero(rows)[0])
                raise ValueError(words + ("" if flat.size == 1 else f" (element {at})"))
    if is_masked(found):
        return masked_array(np.where(np.isinf(values), np.nan, values), mask=found.mask)
    cleaned = np.where(np.isinf(values), np.nan, values)
    return float(cleaned) if np.ndim(found) == 0 else cleaned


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
                            dt_db: Optional[_Numbers] = None, p_fa: Optional[_Numbers] = None,
                            p_d: Optional[_Numbers] = None, pulses: Optional[_Numbers] = None,
                            model: object = None, target_strength_db: Optional[_Numbers] = None,
                            reverberation_level_db: Optional[_Numbers] = None,
                            spreading: str = "spherical",
                            transition_range_m: Optional[_Numbers] = None,
                            absorption_db_per_km: _Numbers = 0, chain: Chain = Chain(),
                            errors: str = "raise") -> _Floats:
    """The detection range in m: the largest range from 1 m up to 10⁷ m
    where the signal excess S/N − DT is 0 or more. DT in dB is dt_db, or
    the design engine's required S/N for p(D) p_d at p(FA) p_fa
    with `pulses` pulses on `model`, through `chain` (a Chain). Where the excess is below 0 even at
    1 m, or still 0 or more at 10⁷ m, there is no range to give: ValueError
    (or NaN with errors="nan"). The sonar and its
    path as sonar_snr_db takes them (with a range, not a loss)."""
    return _sonar("range", source_level_db, noise_level_db, directivity_db, target_strength_db,
                  reverberation_level_db, spreading, transition_range_m, absorption_db_per_km,
                  None, None, dt_db, p_fa, p_d, pulses, model, errors, _chain_stages(chain))


def sonar_figure_of_merit_db(source_level_db: _Numbers,
                             noise_level_db: Optional[_Numbers] = None,
                             directivity_db: Optional[_Numbers] = None, *,
                             dt_db: Optional[_Numbers] = None, p_fa: Optional[_Numbers] = None,
                             p_d: Optional[_Numbers] = None, pulses: Optional[_Numbers] = None,
                             model: object = None, target_strength_db: Optional[_Numbers] = None,
                             reverberation_level_db: Optional[_Numbers] = None,
                             chain: Chain = Chain(), errors: str = "raise") -> _Floats:
    """The figure of merit in dB: the one-way transmission loss at which the
    signal excess is 0 (passive SL − (NL − DI) − DT; active half the
    two-way budget). DT as sonar_detection_range_m takes it."""
    return _sonar("fom", source_level_db, noise_level_db, directivity_db, target_strength_db,
                  reverberation_level_db, "spherical", None, 0, None, None, dt_db, p_fa, p_d,
                  pulses, model, errors, _chain_stages(chain))
