"""The design engine: the coherent detector and Swerling 0 to IV targets
after a square-law detector with N pulses integrated, exact.

Probabilities in percent (p(FA) from 1e-12 to 50 %, p(D) above p(FA) up to
99.9999999 %), S/N per pulse in dB (−40 to 60), N from 1 to 10 000, model
0 to 4 (Swerling) or "coherent". Scalars or arrays, broadcast together. A
value outside its domain, or a required S/N outside −40 … 60 dB, raises
ValueError naming the argument and the bound (errors="raise", the default)
or gives NaN in that place (errors="nan").
"""

from __future__ import annotations

from typing import NamedTuple

import numpy as np

from . import _core
from ._arrays import Domain, broadcast, finish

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
