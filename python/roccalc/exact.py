"""The exact theory of the calculator's model, a known signal in Gaussian
noise, on numpy arrays with broadcasting.

Probabilities are probabilities, in (0, 1) (a value in (1, 100] is refused
as the percent it looks like); p_miss = 1 − p(D) may stand for p_d where
it is small, its digits kept. Each function takes scalars or arrays and
returns a float or an array (masked where an input was). A value outside
its domain raises ValueError naming the argument and the bound
(errors="raise", the default) or gives NaN in that place (errors="nan").
"""

from __future__ import annotations

from typing import Any, Optional

import numpy as np
import numpy.typing as npt

from . import _core
from ._arrays import Columns

_Numbers = npt.ArrayLike


def threshold(p_fa: _Numbers, *, errors: str = "raise") -> Any:
    """The threshold q = Q⁻¹(p_fa) = Φ⁻¹(1 − p_fa)."""
    columns = Columns(errors, p_fa=p_fa)
    (p,) = columns.flat
    columns.domain.probability("p_fa", p)
    (p,) = columns.domain.masked(p)
    return columns.finish(_core.exact_threshold(p))


def index(p_fa: _Numbers, p_d: Optional[_Numbers] = None, *, p_miss: Optional[_Numbers] = None,
          errors: str = "raise") -> Any:
    """The detection index d = (Q⁻¹(p_fa) − Q⁻¹(p_d))² that p_d (above
    p_fa), or 1 − p_miss, needs at p_fa."""
    if (p_d is None) == (p_miss is None):
        raise TypeError("give p_d or p_miss (1 − p_d), one of them")
    if p_miss is None:
        columns = Columns(errors, p_fa=p_fa, p_d=p_d)
        p, q = columns.flat
        columns.domain.probability("p_fa", p)
        columns.domain.probability("p_d", q, above=p, above_name="p_fa")
        p, q = columns.domain.masked(p, q)
        return columns.finish(_core.exact_index(p, q))
    columns = Columns(errors, p_fa=p_fa, p_miss=p_miss)
    p, m = columns.flat
    columns.domain.probability("p_fa", p)
    columns.domain.probability("p_miss", m)
    columns.domain.refuse((m > 0) & (m < 1) & ~(m < 1 - p),
                          lambda at: f"1 − p_miss must be above p_fa ({p[at]!r})")
    p, m = columns.domain.masked(p, m)
    return columns.finish(_core.exact_index_of_miss(p, m))


def p_d(p_fa: _Numbers, d: _Numbers, *, errors: str = "raise") -> Any:
    """p(D) = Q(Q⁻¹(p_fa) − √d) at p_fa and the detection index d (0 or
    more)."""
    columns = Columns(errors, p_fa=p_fa, d=d)
    p, x = columns.flat
    columns.domain.probability("p_fa", p)
    columns.domain.require("d", x, (x >= 0) & np.isfinite(x), "0 or more, finite")
    p, x = columns.domain.masked(p, x)
    return columns.finish(_core.exact_p_d(p, x))


def p_miss(p_fa: _Numbers, d: _Numbers, *, errors: str = "raise") -> Any:
    """p(miss) = 1 − p(D) = Q(√d − Q⁻¹(p_fa)), without the difference."""
    columns = Columns(errors, p_fa=p_fa, d=d)
    p, x = columns.flat
    columns.domain.probability("p_fa", p)
    columns.domain.require("d", x, (x >= 0) & np.isfinite(x), "0 or more, finite")
    p, x = columns.domain.masked(p, x)
    return columns.finish(_core.exact_p_miss(p, x))


def snr_db(d: _Numbers, band: _Numbers, rc: _Numbers, *, errors: str = "raise") -> Any:
    """S/N in dB, 5·log10(d / (2·B·RC)), for the detection index d, the
    bandwidth B in Hz and the RC time in s (each above 0)."""
    columns = Columns(errors, d=d, band=band, rc=rc)
    x, b, r = columns.flat
    for name, values in (("d", x), ("band", b), ("rc", r)):
        columns.domain.require(name, values, (values > 0) & np.isfinite(values),
                               "above 0, finite")
    x, b, r = columns.domain.masked(x, b, r)
    return columns.finish(_core.exact_snr_db(x, b, r))
