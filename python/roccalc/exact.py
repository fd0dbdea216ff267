"""The exact theory of the calculator's model, a known signal in Gaussian
noise: probabilities in percent, numpy arrays with broadcasting.

Each function takes scalars or arrays (broadcast together) and returns a
float or an array. A value outside its domain raises ValueError naming the
argument and the bound (errors="raise", the default) or gives NaN in that
place (errors="nan").
"""

from __future__ import annotations

import numpy as np

from . import _core
from ._arrays import Domain, broadcast, finish

_PERCENT = "between 0 and 100 % (both excluded)"


def threshold(pfa, *, errors: str = "raise"):
    """The threshold q = Φ⁻¹(1 − p(FA)) for p(FA) in percent."""
    (p,), shape, scalar = broadcast(pfa)
    domain = Domain(errors, p.size)
    domain.require("pfa", p, (p > 0) & (p < 100), _PERCENT)
    (p,) = domain.masked(p)
    return finish(_core.exact_threshold(p), shape, scalar)


def index(pfa, pd, *, errors: str = "raise"):
    """The detection index d = (Φ⁻¹(1 − p(FA)) − Φ⁻¹(1 − p(D)))² that p(D)
    in percent needs at p(FA) in percent (p(D) above p(FA))."""
    (p, q), shape, scalar = broadcast(pfa, pd)
    domain = Domain(errors, p.size)
    domain.require("pfa", p, (p > 0) & (p < 100), _PERCENT)
    domain.require("pd", q, (q > 0) & (q < 100), _PERCENT)
    domain.require("pd", q, q > p, "above pfa")
    p, q = domain.masked(p, q)
    return finish(_core.exact_index(p, q), shape, scalar)


def p_d(pfa, d, *, errors: str = "raise"):
    """p(D) in percent, Q(Φ⁻¹(1 − p(FA)) − √d), at p(FA) in percent and the
    detection index d (0 or more)."""
    (p, x), shape, scalar = broadcast(pfa, d)
    domain = Domain(errors, p.size)
    domain.require("pfa", p, (p > 0) & (p < 100), _PERCENT)
    domain.require("d", x, (x >= 0) & np.isfinite(x), "0 or more, finite")
    p, x = domain.masked(p, x)
    return finish(_core.exact_p_d(p, x), shape, scalar)


def snr_db(d, band, rc, *, errors: str = "raise"):
    """S/N in dB, 5·log10(d / (2·B·RC)), for the detection index d, the
    bandwidth B in Hz and the RC time in s (each above 0)."""
    (x, b, r), shape, scalar = broadcast(d, band, rc)
    domain = Domain(errors, x.size)
    for name, values in (("d", x), ("band", b), ("rc", r)):
        domain.require(name, values, (values > 0) & np.isfinite(values), "above 0, finite")
    x, b, r = domain.masked(x, b, r)
    return finish(_core.exact_snr_db(x, b, r), shape, scalar)
