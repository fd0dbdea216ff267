"""The design engine: the coherent detector and Swerling 0 to IV targets
after a square-law detector with N pulses integrated, exact.

Probabilities in percent (p(FA) from 1e-12 to 50 %, p(D) above p(FA) up to
99.9999999 %), S/N per pulse in dB (−40 to 60), N from 1 to 10 000, model
0 to 4 (Swerling) or "coherent". The detection chain's functions (CFAR,
m_of_n, cumulative_detection, the false-alarm time, peebles_gain_db) take
probabilities as fractions in (0, 1) instead, as the whole module soon
will. Scalars or arrays, broadcast together. A
value outside its domain, or a required S/N outside −40 … 60 dB, raises
ValueError naming the argument and the bound (errors="raise", the default)
or gives NaN in that place (errors="nan").
"""

from __future__ import annotations

from typing import NamedTuple, Optional, Union

import numpy as np
import numpy.typing as npt

from . import _core
from ._arrays import Domain, broadcast, finish

_Floats = Union[float, npt.NDArray[np.float64]]
_Numbers = npt.ArrayLike

_BOUNDS = _core.design_bounds()
# The models as the core describes them, a model's code being its place.
_MODEL_ROWS = _core.design_models()
MODELS = tuple(int(name) if name.isdigit() else name for name, *_ in _MODEL_ROWS)
_SQUARE_LAW = tuple(square_law for *_, square_law in _MODEL_ROWS)


class Estimate(NamedTuple):
    """A closed-form estimate of the required S/N per pulse in dB, and
    whether the inputs lie in the range it was fitted to."""

    snr_db: object
    in_range: object


def _model_codes(model):
    """Models as the core's codes (their place in MODELS), read by the core
    from any spelling it takes: a name or title in any case, or the model's
    number as an integer or an integral float."""
    def code(m):
        if not isinstance(m, (bool, np.bool_)) and isinstance(
                m, (str, int, float, np.integer, np.floating)):
            found = _core.design_model_code(str(m))
            if found >= 0:
                return found
        raise ValueError(f"model must be one of {MODELS}, not {m!r}")

    array = np.asarray(model, dtype=object)
    return np.vectorize(code, otypes=[np.float64])(array) if array.ndim else float(code(model))


def _bound(key):
    low, high = _BOUNDS[key]
    return low, high


def _check_common(domain, p, n):
    low, high = _bound("pfa")
    domain.require("pfa", p, (p >= low) & (p <= high), f"from {low:g} to {high:g} %")
    low, high = _bound("pulses")
    domain.require("pulses", n, (n >= low) & (n <= high) & (n == np.floor(n)),
                   f"a whole number from {low:g} to {high:g}")


def _check_pd(domain, p, q):
    _, high = _bound("pd")
    domain.require("pd", q, (q > p) & (q <= high), f"above pfa and at most {high:.10g} %")


def p_d(pfa, snr_db, pulses=1, model=0, *, errors: str = "raise"):
    """p(D) in percent at p(FA) in percent, the S/N per pulse in dB, N
    pulses and the model."""
    (p, s, n, k), shape, scalar = broadcast(pfa, snr_db, pulses, _model_codes(model))
    domain = Domain(errors, p.size)
    _check_common(domain, p, n)
    low, high = _bound("snr_db")
    domain.require("snr_db", s, (s >= low) & (s <= high), f"from {low:g} to {high:g} dB")
    p, s, n, k = domain.masked(p, s, n, k)
    return finish(_core.design_p_d(p, s, n, k), shape, scalar)


def required_snr_db(pfa, pd, pulses=1, model=0, *, errors: str = "raise"):
    """The S/N per pulse in dB that reaches p(D) at p(FA) (percent) with N
    pulses, to 1e-9 dB."""
    (p, q, n, k), shape, scalar = broadcast(pfa, pd, pulses, _model_codes(model))
    domain = Domain(errors, p.size)
    _check_common(domain, p, n)
    _check_pd(domain, p, q)
    p, q, n, k = domain.masked(p, q, n, k)
    out = _core.design_required_snr_db(p, q, n, k)
    missing = np.isnan(out) & ~domain.bad
    if missing.any() and errors == "raise":
        low, high = _bound("snr_db")
        at = int(np.flatnonzero(missing)[0])
        where = "" if out.size == 1 else f" (element {at})"
        raise ValueError(f"the S/N per pulse needed lies outside {low:g} to {high:g} dB{where}")
    return finish(out, shape, scalar)


def threshold(pfa, pulses=1, model=0, *, errors: str = "raise"):
    """The square-law threshold T, Γ(N, T)/Γ(N) = p(FA) (p(FA) in
    percent); for model="coherent", Q⁻¹(p(FA)) on the normalized output."""
    (p, n, k), shape, scalar = broadcast(pfa, pulses, _model_codes(model))
    domain = Domain(errors, p.size)
    _check_common(domain, p, n)
    p, n, k = domain.masked(p, n, k)
    return finish(_core.design_threshold(p, n, k), shape, scalar)


def _estimate(call, shape, scalar):
    value, in_range = call
    in_range = np.where(np.isnan(in_range), False, in_range == 1)
    if scalar:
        return Estimate(float(value[0]), bool(in_range[0]))
    return Estimate(value.reshape(shape), in_range.reshape(shape))


def albersheim(pfa, pd, pulses=1, *, errors: str = "raise") -> Estimate:
    """Albersheim's estimate for a steady target (linear detector); fitted
    for p(FA) 1e-5 to 0.1 % (1e-7 to 1e-3), p(D) 10 to 90 %, N up to 8096."""
    (p, q, n), shape, scalar = broadcast(pfa, pd, pulses)
    domain = Domain(errors, p.size)
    _check_common(domain, p, n)
    _check_pd(domain, p, q)
    p, q, n = domain.masked(p, q, n)
    return _estimate(_core.design_albersheim(p, q, n), shape, scalar)


def shnidman(pfa, pd, pulses=1, model=0, *, errors: str = "raise") -> Estimate:
    """Shnidman's estimate for Swerling 0 to IV; fitted for p(FA) 1e-7 to
    0.1 % (1e-9 to 1e-3), p(D) 10 to 99 %, N up to 100."""
    codes = _model_codes(model)
    if not all(_SQUARE_LAW[int(c)] for c in np.ravel(codes)):
        raise ValueError("model: Shnidman's estimate is for Swerling 0 to 4, not coherent")
    (p, q, n, k), shape, scalar = broadcast(pfa, pd, pulses, codes)
    domain = Domain(errors, p.size)
    _check_common(domain, p, n)
    _check_pd(domain, p, q)
    p, q, n, k = domain.masked(p, q, n, k)
    return _estimate(_core.design_shnidman(p, q, n, k), shape, scalar)


# The detection chain: the CFAR, the M-of-N rule, scans, the false-alarm
# time. Probabilities here are fractions in (0, 1), not percent: the whole
# module is moving to them.

CFAR_KINDS = ("ca", "go", "so", "os")
_MOST_CELLS = 1024
_MOST_DWELLS = 1_000_000


def _probability(domain, name, p):
    domain.require(name, p, (p > 0) & (p < 1), "a probability in (0, 1), not percent")


def _whole(x, low, high):
    return (x >= low) & (x <= high) & (x == np.floor(x))


def _chain_pulses(domain, n):
    low, high = _bound("pulses")
    domain.require("pulses", n, _whole(n, low, high), f"a whole number from {low:g} to {high:g}")


def _kind_code(kind) -> int:
    if not isinstance(kind, str) or kind.lower() not in CFAR_KINDS:
        raise ValueError(f"kind must be one of {CFAR_KINDS}, not {kind!r}")
    return CFAR_KINDS.index(kind.lower())


def _square_law_codes(model):
    codes = _model_codes(model)
    if not all(_SQUARE_LAW[int(c)] for c in np.ravel(codes)):
        raise ValueError("model: a CFAR sits after a square-law detector (Swerling 0 to 4), "
                         "not the coherent one")
    return codes


def _cfar_columns(kind, rank, errors, *values):
    """The kind's code, the values broadcast with the cells (the last of
    them) and the rank, the domain checked on cells and rank."""
    code = _kind_code(kind)
    if code != 3 and rank is not None:
        raise TypeError("rank goes with kind='os' only")
    flat, shape, scalar = broadcast(*values, 0 if rank is None else rank)
    *flat, k = flat
    c = flat[-1]
    domain = Domain(errors, c.size)
    if code in (1, 2):
        domain.require("cells", c, _whole(c, 2, _MOST_CELLS) & (c % 2 == 0),
                       f"an even whole number from 2 to {_MOST_CELLS} "
                       "(go and so split the window in halves)")
    else:
        domain.require("cells", c, _whole(c, 1, _MOST_CELLS),
                       f"a whole number from 1 to {_MOST_CELLS}")
    if code == 3:
        if rank is None:
            k = np.floor((3 * c + 3) / 4)  # the usual three quarters of the window
        domain.require("rank", k, _whole(k, 1, c), "a whole number from 1 to cells")
    return code, flat, k, shape, scalar, domain


def _no_missing(out, domain, errors, what):
    missing = np.isnan(out) & ~domain.bad
    if missing.any() and errors == "raise":
        low, high = _bound("snr_db")
        at = int(np.flatnonzero(missing)[0])
        where = "" if out.size == 1 else f" (element {at})"
        raise ValueError(f"the {what} lies outside {low:g} to {high:g} dB{where}")


def m_of_n(p: _Numbers, m: _Numbers, n: _Numbers, *, errors: str = "raise") -> _Floats:
    """The probability that at least m of n dwells detect, each with
    probability p (a fraction in (0, 1), not percent): the binary rule's
    p(D) or p(FA), Σ_{k=m}^{n} C(n,k)·p^k·(1 − p)^(n−k). 1 ≤ m ≤ n ≤ 10⁶."""
    (q, a, b), shape, scalar = broadcast(p, m, n)
    domain = Domain(errors, q.size)
    _probability(domain, "p", q)
    domain.require("n", b, _whole(b, 1, _MOST_DWELLS), f"a whole number from 1 to {_MOST_DWELLS}")
    domain.require("m", a, _whole(a, 1, b), "a whole number from 1 to n")
    q, a, b = domain.masked(q, a, b)
    return finish(_core.chain_m_of_n(q, a, b), shape, scalar)


def single_dwell(p: _Numbers, m: _Numbers, n: _Numbers, *, errors: str = "raise") -> _Floats:
    """The single-dwell probability that gives the overall probability p
    (in (0, 1)) under the m-of-n rule: m_of_n's inverse in its p."""
    (q, a, b), shape, scalar = broadcast(p, m, n)
    domain = Domain(errors, q.size)
    _probability(domain, "p", q)
    domain.require("n", b, _whole(b, 1, _MOST_DWELLS), f"a whole number from 1 to {_MOST_DWELLS}")
    domain.require("m", a, _whole(a, 1, b), "a whole number from 1 to n")
    q, a, b = domain.masked(q, a, b)
    return finish(_core.chain_single_dwell(q, a, b), shape, scalar)


def cfar_multiplier(pfa: _Numbers, cells: _Numbers, *, kind: str = "ca",
                    rank: Optional[_Numbers] = None, pulses: _Numbers = 1,
                    errors: str = "raise") -> _Floats:
    """The CFAR's threshold multiplier α (T = α·Z/m) that gives p(FA) pfa
    (in (0, 1), not percent) with `cells` reference cells, each the sum of
    `pulses` pulses' powers. kind: "ca" cell averaging, "go" greatest-of
    and "so" smallest-of (cells even), "os" ordered statistic of `rank`
    (1 to cells; three quarters of the cells when None). For CA with one
    pulse α = n·(pfa^(−1/n) − 1)."""
    code, (p, n, c), k, shape, scalar, domain = _cfar_columns(kind, rank, errors, pfa, pulses,
                                                              cells)
    _probability(domain, "pfa", p)
    _chain_pulses(domain, n)
    p, c, k, n = domain.masked(p, c, k, n)
    out = _core.chain_cfar_multiplier(code, p, c, k, n)
    # The root search can fail (an ordered statistic of low rank at a small
    # p(FA)): said, not a silent NaN.
    missing = np.isnan(out) & ~domain.bad
    if missing.any() and errors == "raise":
        at = int(np.flatnonzero(missing)[0])
        where = "" if out.size == 1 else f" (element {at})"
        raise ValueError(f"no multiplier found for pfa {p[at]!r} with this window{where}")
    return finish(out, shape, scalar)


def cfar_false_alarm(alpha: _Numbers, cells: _Numbers, *, kind: str = "ca",
                     rank: Optional[_Numbers] = None, pulses: _Numbers = 1,
                     errors: str = "raise") -> _Floats:
    """The CFAR's p(FA) (a probability, not percent) at the multiplier
    alpha (above 0); the window as cfar_multiplier takes it."""
    code, (a, n, c), k, shape, scalar, domain = _cfar_columns(kind, rank, errors, alpha, pulses,
                                                              cells)
    domain.require("alpha", a, (a > 0) & np.isfinite(a), "above 0 and finite")
    _chain_pulses(domain, n)
    a, c, k, n = domain.masked(a, c, k, n)
    return finish(_core.chain_cfar_false_alarm(code, a, c, k, n), shape, scalar)


def cfar_detection(alpha: _Numbers, snr_db: _Numbers, cells: _Numbers, *, kind: str = "ca",
                   rank: Optional[_Numbers] = None, pulses: _Numbers = 1, model: object = 0,
                   errors: str = "raise") -> _Floats:
    """p(D) (a probability, not percent) under the CFAR at the multiplier
    alpha and the S/N per pulse in dB, for a square-law model (Swerling 0
    to 4; not "coherent"); the window as cfar_multiplier takes it."""
    codes = _square_law_codes(model)
    code, (a, s, n, mo, c), k, shape, scalar, domain = _cfar_columns(
        kind, rank, errors, alpha, snr_db, pulses, codes, cells)
    domain.require("alpha", a, (a > 0) & np.isfinite(a), "above 0 and finite")
    low, high = _bound("snr_db")
    domain.require("snr_db", s, (s >= low) & (s <= high), f"from {low:g} to {high:g} dB")
    _chain_pulses(domain, n)
    a, s, c, k, n, mo = domain.masked(a, s, c, k, n, mo)
    return finish(_core.chain_cfar_detection(code, a, s, c, k, n, mo), shape, scalar)


def _cfar_design(call, what, pfa, pd, cells, kind, rank, pulses, model, errors):
    codes = _square_law_codes(model)
    code, (p, q, n, mo, c), k, shape, scalar, domain = _cfar_columns(
        kind, rank, errors, pfa, pd, pulses, codes, cells)
    _probability(domain, "pfa", p)
    domain.require("pd", q, (q > p) & (q < 1), "a probability above pfa and below 1")
    _chain_pulses(domain, n)
    p, q, c, k, n, mo = domain.masked(p, q, c, k, n, mo)
    out = call(code, p, q, c, k, n, mo)
    _no_missing(out, domain, errors, what)
    return finish(out, shape, scalar)


def cfar_required_snr_db(pfa: _Numbers, pd: _Numbers, cells: _Numbers, *, kind: str = "ca",
                         rank: Optional[_Numbers] = None, pulses: _Numbers = 1,
                         model: object = 0, errors: str = "raise") -> _Floats:
    """The S/N per pulse in dB that reaches p(D) pd at p(FA) pfa (both in
    (0, 1), not percent) under the CFAR, for a square-law model; the window
    as cfar_multiplier takes it. Outside −40 … 60 dB: ValueError (or NaN)."""
    return _cfar_design(_core.chain_cfar_required_snr_db, "S/N per pulse needed", pfa, pd,
                        cells, kind, rank, pulses, model, errors)


def cfar_loss_db(pfa: _Numbers, pd: _Numbers, cells: _Numbers, *, kind: str = "ca",
                 rank: Optional[_Numbers] = None, pulses: _Numbers = 1, model: object = 0,
                 errors: str = "raise") -> _Floats:
    """The CFAR loss in dB: cfar_required_snr_db less the ideal detector's
    required S/N for the same model, pfa, pd (in (0, 1)) and pulses."""
    return _cfar_design(_core.chain_cfar_loss_db, "S/N per pulse needed", pfa, pd, cells,
                        kind, rank, pulses, model, errors)


def cumulative_detection(p_per_scan: _Numbers, axis: int = -1, *,
                         errors: str = "raise") -> _Floats:
    """The cumulative p(D) over scans, 1 − Π(1 − pᵢ), the scans along
    `axis` of p_per_scan (each a probability in (0, 1), not percent); the
    other axes kept. No scans give 0."""
    p = np.asarray(p_per_scan, dtype=np.float64)
    if p.ndim == 0:
        raise ValueError("p_per_scan: an array of scans is expected, not a scalar")
    p = np.moveaxis(p, axis, -1)
    shape = p.shape[:-1]
    rows = np.ascontiguousarray(p.reshape(int(np.prod(shape)), p.shape[-1]))
    domain = Domain(errors, rows.size)
    _probability(domain, "p_per_scan", rows.reshape(-1))
    # The core answers NaN for a row with a scan outside.
    # + 0.0: no scans give 0, not the −0 of −expm1(0).
    out = _core.chain_cumulative_detection(rows) + 0.0
    return finish(out, shape, len(shape) == 0)


def false_alarm_time(pfa: _Numbers, band_hz: _Numbers, *, errors: str = "raise") -> _Floats:
    """The mean time between false alarms in s, 1/(p(FA)·B): pfa a
    probability in (0, 1), not percent, band_hz the detector's bandwidth
    (decisions per second)."""
    (p, b), shape, scalar = broadcast(pfa, band_hz)
    domain = Domain(errors, p.size)
    _probability(domain, "pfa", p)
    domain.require("band_hz", b, (b > 0) & np.isfinite(b), "above 0 Hz and finite")
    p, b = domain.masked(p, b)
    return finish(_core.chain_false_alarm_time(p, b), shape, scalar)


def false_alarm_of_time(seconds: _Numbers, band_hz: _Numbers, *,
                        errors: str = "raise") -> _Floats:
    """The p(FA) (a probability, not percent) of a mean time between false
    alarms in s at the bandwidth band_hz: 1/(T·B), T·B above 1."""
    (t, b), shape, scalar = broadcast(seconds, band_hz)
    domain = Domain(errors, t.size)
    domain.require("band_hz", b, (b > 0) & np.isfinite(b), "above 0 Hz and finite")
    domain.require("seconds", t, (t > 0) & np.isfinite(t * b) & (t * b > 1),
                   "above 1/band_hz (one decision), and finite")
    t, b = domain.masked(t, b)
    return finish(_core.chain_false_alarm_of_time(t, b), shape, scalar)


def peebles_gain_db(pfa: _Numbers, pd: _Numbers, pulses: _Numbers, *,
                    errors: str = "raise") -> _Floats:
    """Peebles' approximation of the non-coherent integration gain of N
    pulses in dB, pfa and pd probabilities in (0, 1) (not percent):
    6.79·(1 + 0.253·pd)·(1 + log10(1/pfa)/46.6)·log10 N·(1 − 0.140·log10 N
    + 0.01831·(log10 N)²)."""
    (p, q, n), shape, scalar = broadcast(pfa, pd, pulses)
    domain = Domain(errors, p.size)
    _probability(domain, "pfa", p)
    _probability(domain, "pd", q)
    _chain_pulses(domain, n)
    p, q, n = domain.masked(p, q, n)
    return finish(_core.chain_peebles_gain_db(p, q, n), shape, scalar)
