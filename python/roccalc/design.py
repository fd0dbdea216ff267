"""The design engine: the coherent detector and Swerling 0 to IV targets
after a square-law detector with N pulses integrated, exact; and the
detection chain around it (CFAR, the M-of-N rule, scans, the false-alarm
time, the inverse questions).

Probabilities are probabilities, in (0, 1), as in numpy and scipy: p_fa
from 1e-14 to 0.5, p_d above p_fa up to 0.999999999, or p_miss = 1 − p_d
instead of p_d where it is small (its digits are kept). A value in (1, 100]
is refused as what it looks like, a percent. S/N per pulse in dB (−40 to
60), N from 1 to 10 000, model a name ("coherent", "swerling 1", "steady"),
the Swerling number 0 to 4 as an integer or an integral float, or a title.
Scalars or arrays, broadcast together; a masked array keeps its mask. A
value outside its domain, or a required S/N outside −40 … 60 dB, raises
ValueError naming the argument and the bound (errors="raise", the
default) or gives NaN in that place (errors="nan", which never raises for
a value). None, booleans and text where a number goes raise TypeError
under either policy.
"""

from __future__ import annotations

from typing import Any, Callable, List, NamedTuple, Optional, Tuple, Union, cast

import numpy as np
import numpy.typing as npt

from . import _core
from ._arrays import (BoolArray, Columns, Domain, FloatArray, data_of, finish, is_masked,
                      mask_of, masked_array, read_number)

_Floats = Union[float, npt.NDArray[np.float64]]
_Numbers = npt.ArrayLike
# A result of numbers, masked where an input was.
_Result = Any

_BOUNDS = _core.design_bounds()
# The models as the core describes them, a model's code being its place.
_MODEL_ROWS = _core.design_models()
MODELS = tuple(int(name) if name.isdigit() else name for name, *_ in _MODEL_ROWS)
_SQUARE_LAW = tuple(square_law for *_, square_law in _MODEL_ROWS)


class Estimate(NamedTuple):
    """A closed-form estimate of the required S/N per pulse in dB, and
    whether the inputs lie in the range it was fitted to."""

    snr_db: _Result
    in_range: Union[bool, BoolArray]


def _model_code(m: object) -> float:
    """One model's code (its place in MODELS), read by the core from any
    spelling it takes; NaN for none. Booleans are not models."""
    if isinstance(m, (bool, np.bool_)) or m is None:
        raise TypeError(f"model must be one of {MODELS}, not {m!r}")
    if isinstance(m, (str, int, float, np.integer, np.floating)):
        found = _core.design_model_code(str(m))
        if found >= 0:
            return float(found)
    return float("nan")


def _model_codes(model: object, errors: str = "raise", square_law: bool = False,
                 why: str = "") -> Any:
    """Models as the core's codes, the same reading at every door: a name
    or title in any case, or the model's number as an integer or an
    integral float. An unknown model (or, with square_law, the coherent
    one) raises ValueError, or is NaN with errors="nan"; a masked array's
    mask is kept."""
    mask = mask_of(model) if is_masked(model) else None
    data = data_of(model) if mask is not None else model
    array = np.asarray(data, dtype=object)
    codes = np.vectorize(_model_code, otypes=[np.float64])(array) if array.ndim else \
        np.asarray(_model_code(data))
    bad = np.isnan(codes)
    if square_law:
        known = np.where(bad, 0, codes).astype(int)
        bad |= ~np.asarray(_SQUARE_LAW)[known]
    if mask is not None:
        bad &= ~mask
    if bad.any() and errors == "raise":
        first = array.reshape(-1)[int(np.flatnonzero(bad.reshape(-1))[0])] if array.ndim else data
        if square_law and not np.isnan(_model_code(first)):
            raise ValueError(f"model: {why}, not {first!r}")
        raise ValueError(f"model must be one of {MODELS}, not {first!r}")
    codes = np.where(bad, np.nan, codes)
    if mask is not None:
        return masked_array(codes, mask=mask)
    return codes if array.ndim else float(codes)


def _bound(key: str) -> Tuple[float, float]:
    low, high = _BOUNDS[key]
    return low, high


def _probability_bound(key: str) -> Tuple[float, float]:
    """The design's bounds of a probability: the core's table holds them
    in the window's percent."""
    low, high = _bound(key)
    return low / 100, high / 100


def _check_p_fa(domain: Domain, p: FloatArray) -> None:
    domain.probability("p_fa", p)
    low, high = _probability_bound("pfa")
    domain.require("p_fa", p, (p >= low) & (p <= high), f"from {low:g} to {high:g}")


def _check_pulses(domain: Domain, n: FloatArray, name: str = "pulses") -> None:
    low, high = _bound("pulses")
    domain.require(name, n, (n >= low) & (n <= high) & (n == np.floor(n)),
                   f"a whole number from {low:g} to {high:g}")


def _check_snr_db(domain: Domain, s: FloatArray) -> None:
    low, high = _bound("snr_db")
    domain.require("snr_db", s, (s >= low) & (s <= high), f"from {low:g} to {high:g} dB")


def _detection(p_d: Optional[_Numbers], p_miss: Optional[_Numbers]) -> Tuple[str, _Numbers]:
    """Which of p_d and p_miss was given (exactly one)."""
    if (p_d is None) == (p_miss is None):
        raise TypeError("give p_d or p_miss (1 − p_d), one of them")
    if p_miss is None:
        return "p_d", cast(_Numbers, p_d)  # not None: checked above
    return "p_miss", p_miss


def _check_detection(domain: Domain, name: str, q: FloatArray, p: FloatArray) -> FloatArray:
    """p(D) from p_d or p_miss, checked against p_fa and the design's top."""
    _, high = _probability_bound("pd")
    if name == "p_d":
        domain.probability("p_d", q, above=p, above_name="p_fa")
        domain.require("p_d", q, q <= high, f"at most {high:.10g}")
        return q
    domain.probability("p_miss", q)
    domain.require("p_miss", q, q >= 1 - high, f"at least {1 - high:.3g}")
    d = 1 - q
    domain.refuse((q > 0) & (q < 1) & ~(d > p),
                  lambda at: f"1 − p_miss must be above p_fa ({p[at]!r}), not {d[at]!r}")
    return d


def _design_columns(errors: str, model: object, square_law: bool = False, why: str = "",
                    **named: object) -> Tuple[Columns, List[FloatArray]]:
    codes = _model_codes(model, errors, square_law, why)
    columns = Columns(errors, **named, model=codes)
    *flat, k = columns.flat
    columns.domain.refuse(np.isnan(k), lambda at: "model: unknown")
    return columns, [*flat, k]


def _at_snr(call: Callable[[FloatArray, FloatArray, FloatArray, FloatArray], FloatArray],
            p_fa: _Numbers, snr_db: _Numbers, pulses: _Numbers, model: object,
            errors: str) -> _Result:
    """A law at p_fa and the S/N per pulse: p(D) or p(miss)."""
    columns, (p, s, n, k) = _design_columns(errors, model, p_fa=p_fa, snr_db=snr_db,
                                            pulses=pulses)
    domain = columns.domain
    _check_p_fa(domain, p)
    _check_snr_db(domain, s)
    _check_pulses(domain, n)
    p, s, n, k = domain.masked(p, s, n, k)
    return columns.finish(call(p, s, n, k))


def p_d(p_fa: _Numbers, snr_db: _Numbers, pulses: _Numbers = 1, model: object = 0, *,
        errors: str = "raise") -> _Result:
    """p(D) at p(FA) p_fa, the S/N per pulse in dB, N pulses and the model."""
    return _at_snr(_core.design_p_d, p_fa, snr_db, pulses, model, errors)


def p_miss(p_fa: _Numbers, snr_db: _Numbers, pulses: _Numbers = 1, model: object = 0, *,
           errors: str = "raise") -> _Result:
    """p(miss) = 1 − p(D), computed as a sum of its own, so that it keeps
    its digits near p(D) → 1 (0 only below the smallest double)."""
    return _at_snr(_core.design_p_miss, p_fa, snr_db, pulses, model, errors)


def _no_missing(out: FloatArray, domain: Domain, errors: str, what: str) -> None:
    missing = np.isnan(out) & ~domain.bad
    if missing.any() and errors == "raise":
        low, high = _bound("snr_db")
        at = int(np.flatnonzero(missing)[0])
        where = "" if out.size == 1 else f" (element {at})"
        raise ValueError(f"the {what} lies outside {low:g} to {high:g} dB{where}")


def required_snr_db(p_fa: _Numbers, p_d: Optional[_Numbers] = None, pulses: _Numbers = 1,
                    model: object = 0, *, p_miss: Optional[_Numbers] = None,
                    errors: str = "raise") -> _Result:
    """The S/N per pulse in dB that reaches p_d (or 1 − p_miss) at p_fa
    with N pulses, to 1e-9 dB."""
    name, q = _detection(p_d, p_miss)
    columns, (p, q, n, k) = _design_columns(errors, model, False, "", p_fa=p_fa, **{name: q},
                                            pulses=pulses)
    domain = columns.domain
    _check_p_fa(domain, p)
    q = _check_detection(domain, name, q, p)
    _check_pulses(domain, n)
    p, q, n, k = domain.masked(p, q, n, k)
    out = _core.design_required_snr_db(p, q, n, k)
    _no_missing(out, domain, errors, "S/N per pulse needed")
    return columns.finish(out)


def threshold(p_fa: _Numbers, pulses: _Numbers = 1, model: object = 0, *,
              errors: str = "raise") -> _Result:
    """The square-law threshold T, Γ(N, T)/Γ(N) = p_fa; for
    model="coherent", Q⁻¹(p_fa) on the normalized output."""
    columns, (p, n, k) = _design_columns(errors, model, p_fa=p_fa, pulses=pulses)
    domain = columns.domain
    _check_p_fa(domain, p)
    _check_pulses(domain, n)
    p, n, k = domain.masked(p, n, k)
    return columns.finish(_core.design_threshold(p, n, k))


def _estimate(columns: Columns, call: Tuple[FloatArray, FloatArray]) -> Estimate:
    value, in_range = call
    in_range = np.where(np.isnan(in_range), False, in_range == 1)
    return Estimate(columns.finish(value), columns.finish(in_range) if not columns.scalar
                    else bool(in_range[0]))


def albersheim(p_fa: _Numbers, p_d: Optional[_Numbers] = None, pulses: _Numbers = 1, *,
               p_miss: Optional[_Numbers] = None, errors: str = "raise") -> Estimate:
    """Albersheim's estimate for a steady target (linear detector); fitted
    for p_fa 1e-7 to 1e-3, p_d 0.1 to 0.9, N up to 8096."""
    name, q = _detection(p_d, p_miss)
    columns = Columns(errors, p_fa=p_fa, **{name: q}, pulses=pulses)
    p, q, n = columns.flat
    domain = columns.domain
    _check_p_fa(domain, p)
    q = _check_detection(domain, name, q, p)
    _check_pulses(domain, n)
    p, q, n = domain.masked(p, q, n)
    return _estimate(columns, _core.design_albersheim(p, q, n))


def shnidman(p_fa: _Numbers, p_d: Optional[_Numbers] = None, pulses: _Numbers = 1,
             model: object = 0, *, p_miss: Optional[_Numbers] = None,
             errors: str = "raise") -> Estimate:
    """Shnidman's estimate for Swerling 0 to IV; fitted for p_fa 1e-9 to
    1e-3, p_d 0.1 to 0.99, N up to 100."""
    name, q = _detection(p_d, p_miss)
    columns, (p, q, n, k) = _design_columns(
        errors, model, True, "Shnidman's estimate is for Swerling 0 to 4, not coherent",
        p_fa=p_fa, **{name: q}, pulses=pulses)
    domain = columns.domain
    _check_p_fa(domain, p)
    q = _check_detection(domain, name, q, p)
    _check_pulses(domain, n)
    p, q, n, k = domain.masked(p, q, n, k)
    return _estimate(columns, _core.design_shnidman(p, q, n, k))


# The detection chain: the CFAR, the M-of-N rule, scans, the false-alarm
# time, the inverse questions.

CFAR_KINDS = ("ca", "go", "so", "os")
_MOST_CELLS = 1024
_MOST_DWELLS = 1_000_000
_MOST_OPTIMUM_DWELLS = 1000
_CFAR_MODEL = "a CFAR sits after a square-law detector (Swerling 0 to 4), not the coherent one"


def _whole(x: FloatArray, low: float, high: Union[float, FloatArray]) -> BoolArray:
    whole: BoolArray = (x >= low) & (x <= high) & (x == np.floor(x))
    return whole


def _kind_code(kind: object) -> int:
    if not isinstance(kind, str) or kind.lower() not in CFAR_KINDS:
        raise ValueError(f"kind must be one of {CFAR_KINDS}, not {kind!r}")
    return CFAR_KINDS.index(kind.lower())


def _cfar_columns(kind: str, rank: Optional[_Numbers], columns: Columns,
                  c: FloatArray, k: FloatArray) -> Tuple[int, FloatArray]:
    """The kind's code and the rank (three quarters of the window when
    None), the domain checked on cells and rank."""
    code = _kind_code(kind)
    if code != 3 and rank is not None:
        raise TypeError("rank goes with kind='os' only")
    domain = columns.domain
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
    return code, k


def _rule(domain: Domain, m: FloatArray, n: FloatArray, most: int = _MOST_DWELLS) -> None:
    domain.require("n", n, _whole(n, 1, most), f"a whole number from 1 to {most}")
    domain.require("m", m, _whole(m, 1, n), "a whole number from 1 to n")


def _chain_p_d(domain: Domain, p: FloatArray, q: FloatArray) -> None:
    _check_p_fa(domain, p)
    domain.probability("p_d", q, above=p, above_name="p_fa")


def m_of_n(p: _Numbers, m: _Numbers, n: _Numbers, *, errors: str = "raise") -> _Result:
    """The probability that at least m of n dwells detect, each with
    probability p (in (0, 1)): the binary rule's p(D) or p(FA),
    Σ_{k=m}^{n} C(n,k)·p^k·(1 − p)^(n−k). 1 ≤ m ≤ n ≤ 10⁶."""
    columns = Columns(errors, p=p, m=m, n=n)
    q, a, b = columns.flat
    columns.domain.probability("p", q)
    _rule(columns.domain, a, b)
    q, a, b = columns.domain.masked(q, a, b)
    return columns.finish(_core.chain_m_of_n(q, a, b))


def single_dwell(p: _Numbers, m: _Numbers, n: _Numbers, *, errors: str = "raise") -> _Result:
    """The single-dwell probability that gives the overall probability p
    (in (0, 1)) under the m-of-n rule: m_of_n's inverse in its p."""
    columns = Columns(errors, p=p, m=m, n=n)
    q, a, b = columns.flat
    columns.domain.probability("p", q)
    _rule(columns.domain, a, b)
    q, a, b = columns.domain.masked(q, a, b)
    return columns.finish(_core.chain_single_dwell(q, a, b))


_RuleCall = Callable[[FloatArray, FloatArray, FloatArray, FloatArray, FloatArray, FloatArray],
                     FloatArray]


def _rule_design(call: _RuleCall, p_fa: _Numbers, p_d: _Numbers, m: _Numbers, n: _Numbers,
                 pulses: _Numbers, model: object, errors: str) -> _Result:
    columns, (p, q, a, b, c, k) = _design_columns(errors, model, p_fa=p_fa, p_d=p_d, m=m, n=n,
                                                  pulses=pulses)
    _chain_p_d(columns.domain, p, q)
    _rule(columns.domain, a, b)
    _check_pulses(columns.domain, c)
    p, q, a, b, c, k = columns.domain.masked(p, q, a, b, c, k)
    out = call(p, q, a, b, c, k)
    _no_missing(out, columns.domain, errors, "S/N per pulse needed")
    return columns.finish(out)


def m_of_n_required_snr_db(p_fa: _Numbers, p_d: _Numbers, m: _Numbers, n: _Numbers,
                           pulses: _Numbers = 1, model: object = 0, *,
                           errors: str = "raise") -> _Result:
    """The S/N per pulse in dB of each dwell (of `pulses` pulses) for an
    overall p_d and p_fa when m of n dwells confirm."""
    return _rule_design(_core.chain_m_of_n_required_snr_db, p_fa, p_d, m, n, pulses, model,
                        errors)


def binary_integration_loss_db(p_fa: _Numbers, p_d: _Numbers, m: _Numbers, n: _Numbers,
                               pulses: _Numbers = 1, model: object = 0, *,
                               errors: str = "raise") -> _Result:
    """What the m-of-n rule costs against integrating all n·pulses pulses
    non-coherently, the target fluctuating over them as its model says:
    its required S/N less theirs, in dB (below 0 where the rule's dwells
    draw the target anew and the integrated pulses do not, as for Swerling
    I). binary_looks_loss_db compares with n independent looks."""
    return _rule_design(_core.chain_binary_loss_db, p_fa, p_d, m, n, pulses, model, errors)


def binary_looks_loss_db(p_fa: _Numbers, p_d: _Numbers, m: _Numbers, n: _Numbers,
                         pulses: _Numbers = 1, model: object = 0, *,
                         errors: str = "raise") -> _Result:
    """What the m-of-n rule costs against n independent looks: the n
    dwells' pulses integrated non-coherently, the target drawn anew each
    dwell as the rule sees it; its required S/N less theirs, in dB (0 or
    more)."""
    return _rule_design(_core.chain_binary_looks_loss_db, p_fa, p_d, m, n, pulses, model, errors)


def optimum_m(p_fa: _Numbers, p_d: _Numbers, n: _Numbers, pulses: _Numbers = 1,
              model: object = 0, *, errors: str = "raise") -> _Result:
    """The m of n (n up to 1000) that needs the least S/N per pulse."""
    columns, (p, q, b, c, k) = _design_columns(errors, model, p_fa=p_fa, p_d=p_d, n=n,
                                               pulses=pulses)
    _chain_p_d(columns.domain, p, q)
    columns.domain.require("n", b, _whole(b, 1, _MOST_OPTIMUM_DWELLS),
                           f"a whole number from 1 to {_MOST_OPTIMUM_DWELLS}")
    _check_pulses(columns.domain, c)
    p, q, b, c, k = columns.domain.masked(p, q, b, c, k)
    return columns.finish(_core.chain_optimum_m(p, q, b, c, k))


def p_fa_for(snr_db: _Numbers, p_d: _Numbers, pulses: _Numbers = 1, model: object = 0, *,
             errors: str = "raise") -> _Result:
    """The p(FA) a design can afford: the one at which the S/N per pulse
    in dB reaches p_d with N pulses. None reaches it (ValueError, or NaN)
    where even p(FA) → p_d falls short, or where it lies below 1e-300."""
    columns, (s, q, n, k) = _design_columns(errors, model, snr_db=snr_db, p_d=p_d,
                                            pulses=pulses)
    _check_snr_db(columns.domain, s)
    columns.domain.probability("p_d", q)
    _check_pulses(columns.domain, n)
    s, q, n, k = columns.domain.masked(s, q, n, k)
    out = _core.chain_false_alarm_for(s, q, n, k)
    missing = np.isnan(out) & ~columns.domain.bad
    columns.domain.refuse(missing, lambda at: f"no p(FA) gives p_d {q[at]!r} at {s[at]!r} dB")
    return columns.finish(out)


def smallest_pulses(p_fa: _Numbers, p_d: _Numbers, snr_db: _Numbers, model: object = 0, *,
                    errors: str = "raise") -> _Result:
    """The smallest N (up to 10 000) that reaches p_d at p_fa with the S/N
    per pulse in dB; ValueError (or NaN) where 10 000 do not."""
    columns, (p, q, s, k) = _design_columns(errors, model, p_fa=p_fa, p_d=p_d, snr_db=snr_db)
    _chain_p_d(columns.domain, p, q)
    _check_snr_db(columns.domain, s)
    p, q, s, k = columns.domain.masked(p, q, s, k)
    out = _core.chain_smallest_pulses(p, q, s, k)
    missing = np.isnan(out) & ~columns.domain.bad
    _, most = _bound("pulses")
    columns.domain.refuse(missing, lambda at: f"{most:g} pulses do not reach p_d {q[at]!r}")
    return columns.finish(out)


def coherent_then_noncoherent_snr_db(p_fa: _Numbers, p_d: _Numbers, coherent: _Numbers,
                                     noncoherent: _Numbers, model: object = 0, *,
                                     errors: str = "raise") -> _Result:
    """The S/N per pulse in dB when `coherent` pulses are integrated
    coherently before `noncoherent` such looks non-coherently: each look's
    S/N is coherent·χ."""
    columns, (p, q, c, n, k) = _design_columns(errors, model, p_fa=p_fa, p_d=p_d,
                                               coherent=coherent, noncoherent=noncoherent)
    _chain_p_d(columns.domain, p, q)
    _check_pulses(columns.domain, c, "coherent")
    _check_pulses(columns.domain, n, "noncoherent")
    p, q, c, n, k = columns.domain.masked(p, q, c, n, k)
    out = _core.chain_coherent_then_noncoherent_snr_db(p, q, c, n, k)
    _no_missing(out, columns.domain, errors, "S/N per pulse needed")
    return columns.finish(out)


def _cfar(errors: str, kind: str, rank: Optional[_Numbers], model: object, square: bool,
          **named: object) -> Tuple[Columns, int, List[FloatArray]]:
    """Columns of a CFAR call: the named values, then the cells, the rank
    and (with `square`) the square-law model's code."""
    extra = {"rank": 0 if rank is None else rank}
    if square:
        columns, flat = _design_columns(errors, model, True, _CFAR_MODEL, **named, **extra)
        *values, k, mo = flat
    else:
        columns = Columns(errors, **named, **extra)
        *values, k = columns.flat
        mo = np.zeros_like(k)
    code, k = _cfar_columns(kind, rank, columns, values[-1], k)
    return columns, code, [*values, k, mo]


def cfar_multiplier(p_fa: _Numbers, cells: _Numbers, *, kind: str = "ca",
                    rank: Optional[_Numbers] = None, pulses: _Numbers = 1,
                    errors: str = "raise") -> _Result:
    """The CFAR's threshold multiplier α (T = α·Z/m) that gives p_fa (in
    (0, 1)) with `cells` reference cells, each the sum of `pulses` pulses'
    powers. kind: "ca" cell averaging, "go" greatest-of and "so"
    smallest-of (cells even), "os" ordered statistic of `rank` (1 to
    cells; three quarters of the cells when None). For CA with one pulse
    α = n·(p_fa^(−1/n) − 1)."""
    columns, code, (p, n, c, k, _) = _cfar(errors, kind, rank, None, False, p_fa=p_fa,
                                           pulses=pulses, cells=cells)
    columns.domain.probability("p_fa", p)
    _check_pulses(columns.domain, n)
    p, c, k, n = columns.domain.masked(p, c, k, n)
    out = _core.chain_cfar_multiplier(code, p, c, k, n)
    # The root search can fail (an ordered statistic of low rank at a small
    # p(FA)): said, not a silent NaN.
    missing = np.isnan(out) & ~columns.domain.bad
    columns.domain.refuse(missing,
                          lambda at: f"no multiplier found for p_fa {p[at]!r} with this window")
    return columns.finish(out)


def cfar_false_alarm(alpha: _Numbers, cells: _Numbers, *, kind: str = "ca",
                     rank: Optional[_Numbers] = None, pulses: _Numbers = 1,
                     errors: str = "raise") -> _Result:
    """The CFAR's p(FA) at the multiplier alpha (above 0); the window as
    cfar_multiplier takes it."""
    columns, code, (a, n, c, k, _) = _cfar(errors, kind, rank, None, False, alpha=alpha,
                                           pulses=pulses, cells=cells)
    columns.domain.require("alpha", a, (a > 0) & np.isfinite(a), "above 0 and finite")
    _check_pulses(columns.domain, n)
    a, c, k, n = columns.domain.masked(a, c, k, n)
    return columns.finish(_core.chain_cfar_false_alarm(code, a, c, k, n))


def cfar_detection(alpha: _Numbers, snr_db: _Numbers, cells: _Numbers, *, kind: str = "ca",
                   rank: Optional[_Numbers] = None, pulses: _Numbers = 1, model: object = 0,
                   errors: str = "raise") -> _Result:
    """p(D) under the CFAR at the multiplier alpha and the S/N per pulse in
    dB, for a square-law model (Swerling 0 to 4; not "coherent"); the
    window as cfar_multiplier takes it."""
    columns, code, (a, s, n, c, k, mo) = _cfar(errors, kind, rank, model, True, alpha=alpha,
                                               snr_db=snr_db, pulses=pulses, cells=cells)
    columns.domain.require("alpha", a, (a > 0) & np.isfinite(a), "above 0 and finite")
    _check_snr_db(columns.domain, s)
    _check_pulses(columns.domain, n)
    a, s, c, k, n, mo = columns.domain.masked(a, s, c, k, n, mo)
    return columns.finish(_core.chain_cfar_detection(code, a, s, c, k, n, mo))


_CfarCall = Callable[[int, FloatArray, FloatArray, FloatArray, FloatArray, FloatArray,
                      FloatArray], FloatArray]


def _cfar_design(call: _CfarCall, p_fa: _Numbers, p_d: _Numbers, cells: _Numbers, kind: str,
                 rank: Optional[_Numbers], pulses: _Numbers, model: object,
                 errors: str) -> _Result:
    columns, code, (p, q, n, c, k, mo) = _cfar(errors, kind, rank, model, True, p_fa=p_fa,
                                               p_d=p_d, pulses=pulses, cells=cells)
    _chain_p_d(columns.domain, p, q)
    _check_pulses(columns.domain, n)
    p, q, c, k, n, mo = columns.domain.masked(p, q, c, k, n, mo)
    out = call(code, p, q, c, k, n, mo)
    _no_missing(out, columns.domain, errors, "S/N per pulse needed")
    return columns.finish(out)


def cfar_required_snr_db(p_fa: _Numbers, p_d: _Numbers, cells: _Numbers, *, kind: str = "ca",
                         rank: Optional[_Numbers] = None, pulses: _Numbers = 1,
                         model: object = 0, errors: str = "raise") -> _Result:
    """The S/N per pulse in dB that reaches p_d at p_fa under the CFAR, for
    a square-law model; the window as cfar_multiplier takes it. Outside
    −40 … 60 dB: ValueError (or NaN)."""
    return _cfar_design(_core.chain_cfar_required_snr_db, p_fa, p_d, cells, kind, rank, pulses,
                        model, errors)


def cfar_loss_db(p_fa: _Numbers, p_d: _Numbers, cells: _Numbers, *, kind: str = "ca",
                 rank: Optional[_Numbers] = None, pulses: _Numbers = 1, model: object = 0,
                 errors: str = "raise") -> _Result:
    """The CFAR loss in dB: cfar_required_snr_db less the ideal detector's
    required S/N for the same model, p_fa, p_d and pulses."""
    return _cfar_design(_core.chain_cfar_loss_db, p_fa, p_d, cells, kind, rank, pulses, model,
                        errors)


def cumulative_detection(p_per_scan: _Numbers, axis: int = -1, *,
                         errors: str = "raise") -> _Result:
    """The cumulative p(D) over scans, 1 − Π(1 − pᵢ), the scans along
    `axis` of p_per_scan (each a probability in (0, 1)); the other axes
    kept. No scans give 0."""
    p, _ = read_number("p_per_scan", p_per_scan)
    if p.ndim == 0:
        raise ValueError("p_per_scan: an array of scans is expected, not a scalar")
    p = np.moveaxis(p, axis, -1)
    shape = p.shape[:-1]
    rows = np.ascontiguousarray(p.reshape(int(np.prod(shape)), p.shape[-1]))
    domain = Domain(errors, rows.size)
    domain.probability("p_per_scan", rows.reshape(-1))
    # The core answers NaN for a row with a scan outside.
    # + 0.0: no scans give 0, not the −0 of −expm1(0).
    out = _core.chain_cumulative_detection(rows) + 0.0
    return finish(out, shape, len(shape) == 0)


def false_alarm_time(p_fa: _Numbers, band_hz: _Numbers, *, errors: str = "raise") -> _Result:
    """The mean time between false alarms in s, 1/(p_fa·B), band_hz the
    detector's bandwidth (decisions per second)."""
    columns = Columns(errors, p_fa=p_fa, band_hz=band_hz)
    p, b = columns.flat
    columns.domain.probability("p_fa", p)
    columns.domain.require("band_hz", b, (b > 0) & np.isfinite(b), "above 0 Hz and finite")
    p, b = columns.domain.masked(p, b)
    return columns.finish(_core.chain_false_alarm_time(p, b))


def false_alarm_of_time(seconds: _Numbers, band_hz: _Numbers, *,
                        errors: str = "raise") -> _Result:
    """The p(FA) of a mean time between false alarms in s at the bandwidth
    band_hz: 1/(T·B), T·B above 1."""
    columns = Columns(errors, seconds=seconds, band_hz=band_hz)
    t, b = columns.flat
    columns.domain.require("band_hz", b, (b > 0) & np.isfinite(b), "above 0 Hz and finite")
    columns.domain.require("seconds", t, (t > 0) & np.isfinite(t * b) & (t * b > 1),
                           "above 1/band_hz (one decision), and finite")
    t, b = columns.domain.masked(t, b)
    return columns.finish(_core.chain_false_alarm_of_time(t, b))


def peebles_gain_db(p_fa: _Numbers, p_d: _Numbers, pulses: _Numbers, *,
                    errors: str = "raise") -> _Result:
    """Peebles' approximation of the non-coherent integration gain of N
    pulses in dB: 6.79·(1 + 0.253·p_d)·(1 + log10(1/p_fa)/46.6)·log10 N·
    (1 − 0.140·log10 N + 0.01831·(log10 N)²)."""
    columns = Columns(errors, p_fa=p_fa, p_d=p_d, pulses=pulses)
    p, q, n = columns.flat
    columns.domain.probability("p_fa", p)
    columns.domain.probability("p_d", q)
    _check_pulses(columns.domain, n)
    p, q, n = columns.domain.masked(p, q, n)
    return columns.finish(_core.chain_peebles_gain_db(p, q, n))
