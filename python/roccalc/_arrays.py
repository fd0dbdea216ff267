"""Broadcasting and domain checks shared by roccalc's array functions."""

from __future__ import annotations

import numpy as np

ERRORS = ("raise", "nan")


def broadcast(*values):
    """The inputs as float64 arrays of one shape, flattened, and that shape;
    whether every input was a scalar."""
    arrays = [np.asarray(v, dtype=np.float64) for v in values]
    scalar = all(a.ndim == 0 for a in arrays)
    shaped = np.broadcast_arrays(*arrays)
    shape = shaped[0].shape
    flat = [np.ascontiguousarray(a, dtype=np.float64).reshape(-1) for a in shaped]
    return flat, shape, scalar


def finish(out, shape, scalar):
    out = np.asarray(out).reshape(shape)
    return float(out) if scalar else out


class Domain:
    """Collects the rows outside the domain: raises on the first (naming the
    argument and its bound) or marks them for NaN, as `errors` says."""

    def __init__(self, errors: str, size: int):
        if errors not in ERRORS:
            raise ValueError(f"errors must be one of {ERRORS}, not {errors!r}")
        self.errors = errors
        self.bad = np.zeros(size, dtype=bool)

    def require(self, name: str, values, ok, bound: str):
        ok = np.asarray(ok, dtype=bool) & ~np.isnan(values)
        if ok.all():
            return
        if self.errors == "raise":
            at = int(np.flatnonzero(~ok)[0])
            where = "" if values.size == 1 else f" (element {at})"
            raise ValueError(f"{name} must be {bound}, not {values[at]!r}{where}")
        self.bad |= ~ok

    def masked(self, *arrays):
        """The inputs with the bad rows as NaN: the core answers NaN there."""
        if not self.bad.any():
            return arrays
        out = []
        for a in arrays:
            a = a.copy()
            a[self.bad] = np.nan
            out.append(a)
        return out
