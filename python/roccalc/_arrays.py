"""How every array function reads its arguments: the one reading of a
number, a probability and a mask, broadcasting, and the domain checks."""

from __future__ import annotations

from decimal import Decimal
from typing import Any, Callable, Iterable, Optional, Tuple, Union

import numpy as np
import numpy.typing as npt

ERRORS = ("raise", "nan")

Floats = Union[float, npt.NDArray[np.float64]]
FloatArray = npt.NDArray[np.float64]
BoolArray = npt.NDArray[np.bool_]

# numpy's stubs leave numpy.ma untyped (1.24): its few calls here go
# through these typed doors, numpy.ma reached as Any.
_ma: Any = np.ma


def is_masked(value: object) -> bool:
    """Whether value is a numpy masked array."""
    return bool(_ma.isMaskedArray(value))


def mask_of(value: object) -> BoolArray:
    """value's mask as a full boolean array (all False when it has none)."""
    mask: BoolArray = _ma.getmaskarray(value)
    return mask


def data_of(value: object) -> npt.NDArray[Any]:
    """A masked array's data, masked rows included."""
    data: npt.NDArray[Any] = _ma.getdata(value)
    return data


def masked_array(data: npt.ArrayLike, mask: npt.ArrayLike) -> np.ma.MaskedArray[Any, Any]:
    """data masked by mask."""
    masked: np.ma.MaskedArray[Any, Any] = _ma.masked_array(data, mask=mask)
    return masked


def _refuse_kind(name: str, value: object) -> None:
    """Booleans, None and text are not numbers, whatever numpy would make
    of them (True as 1, None as NaN, "5" as 5)."""
    if value is None:
        raise TypeError(f"{name} must be a number or an array of numbers, not None")
    if isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name} must be a number, not the boolean {value!r}")
    if isinstance(value, (str, bytes)):
        raise TypeError(f"{name} must be a number, not the text {value!r}")
    if isinstance(value, (complex, np.complexfloating)):
        raise TypeError(f"{name} must be a real number, not the complex {value!r}")


def read_number(name: str, value: object) -> Tuple[FloatArray, Optional[BoolArray]]:
    """value as float64 and its mask (None when it has none)."""
    _refuse_kind(name, value)
    mask = None
    if is_masked(value):
        mask = mask_of(value)
        value = data_of(value)
    array = np.asarray(value)
    if array.dtype == np.bool_:
        raise TypeError(f"{name} must be numbers, not booleans")
    # numpy would drop the imaginary part with no more than a warning.
    if np.iscomplexobj(array):
        raise TypeError(f"{name} must be real numbers, not complex ones")
    if array.dtype == object:
        for element in array.reshape(-1):
            _refuse_kind(name, element)
    try:
        numbers = np.asarray(array, dtype=np.float64)
    except (TypeError, ValueError):
        raise TypeError(f"{name} must be numbers, not {array.dtype} values") from None
    return numbers, mask


class Columns:
    """The arguments read, broadcast to one shape and flattened (`flat`,
    in the order given), with their masks joined: a masked row is neither
    checked nor computed, and comes back masked."""

    def __init__(self, errors: str, **named: object) -> None:
        if errors not in ERRORS:
            raise ValueError(f"errors must be one of {ERRORS}, not {errors!r}")
        read = [read_number(name, value) for name, value in named.items()]
        arrays = [a for a, _ in read]
        self.scalar = all(a.ndim == 0 for a in arrays)
        try:
            shaped = np.broadcast_arrays(*arrays)
        except ValueError:
            shapes = ", ".join(f"{n} {a.shape}" for n, a in zip(named, arrays))
            raise ValueError(f"the arguments' shapes do not broadcast together: {shapes}") from None
        self.shape = shaped[0].shape
        self.flat = [np.ascontiguousarray(a, dtype=np.float64).reshape(-1) for a in shaped]
        self.masked_input = any(m is not None for _, m in read)
        mask = np.zeros(self.shape, dtype=bool)
        for _, m in read:
            if m is not None:
                mask = mask | m
        self.mask = mask.reshape(-1)
        self.domain = Domain(errors, self.mask.size)
        self.domain.skip(self.mask)

    def finish(self, out: npt.ArrayLike) -> Any:
        """out in the inputs' shape: a float for scalars, else an array,
        masked where an input was."""
        shaped = np.asarray(out).reshape(self.shape)
        if self.masked_input:
            return masked_array(shaped, mask=self.mask.reshape(self.shape))
        return float(shaped) if self.scalar else shaped


def finish(out: npt.ArrayLike, shape: Tuple[int, ...], scalar: bool) -> Any:
    """out in shape: a float for a scalar, else an array."""
    shaped = np.asarray(out).reshape(shape)
    return float(shaped) if scalar else shaped


def percent_hint(name: str, value: float) -> str:
    """The refusal of a probability, saying so when it reads as a percent."""
    if 1 < value <= 100:
        return (f"{name} must be a probability in (0, 1), not {value!r}: it looks like a "
                f"percent; write {value / 100!r}")
    return f"{name} must be a probability in (0, 1), not {value!r}"


class Domain:
    """Collects the rows outside the domain: raises on the first (naming the
    argument and its bound) or marks them for NaN, as `errors` says."""

    def __init__(self, errors: str, size: int) -> None:
        if errors not in ERRORS:
            raise ValueError(f"errors must be one of {ERRORS}, not {errors!r}")
        self.errors = errors
        self.bad = np.zeros(size, dtype=bool)
        self._skipped = np.zeros(size, dtype=bool)

    def skip(self, rows: BoolArray) -> None:
        """Rows (masked ones) neither checked nor computed."""
        self._skipped = self._skipped | rows
        self.bad = self.bad | rows

    def refuse(self, rows: npt.ArrayLike, sentence_of: Callable[[int], str]) -> None:
        """Marks rows bad, or raises sentence_of(first row)."""
        refused = np.asarray(rows, dtype=bool) & ~self._skipped
        if not refused.any():
            return
        if self.errors == "raise":
            at = int(np.flatnonzero(refused)[0])
            where = "" if refused.size == 1 else f" (element {at})"
            raise ValueError(sentence_of(at) + where)
        self.bad |= refused

    def require(self, name: str, values: FloatArray, ok: npt.ArrayLike, bound: str) -> None:
        inside = np.asarray(ok, dtype=bool) & ~np.isnan(values)
        self.refuse(~inside, lambda at: f"{name} must be {bound}, not {values[at]!r}")

    def probability(self, name: str, values: FloatArray, *, above: Optional[FloatArray] = None,
                    above_name: str = "") -> None:
        """A probability in (0, 1) (above `above` where given); a value in
        (1, 100] is said to look like a percent."""
        ok = (values > 0) & (values < 1)
        self.refuse(~ok | np.isnan(values), lambda at: percent_hint(name, float(values[at])))
        if above is not None:
            low = above  # not None inside the lambda either
            self.refuse(ok & ~(values > low),
                        lambda at: f"{name} must be above {above_name} ({low[at]!r}), "
                                   f"not {values[at]!r}")

    def masked(self, *arrays: FloatArray) -> Iterable[FloatArray]:
        """The inputs with the bad rows as NaN: the core answers NaN there."""
        if not self.bad.any():
            return arrays
        out = []
        for a in arrays:
            a = a.copy()
            a[self.bad] = np.nan
            out.append(a)
        return out


def shortest_decimal(number: float) -> Decimal:
    """The shortest decimal that reads back as the number: what a user
    types for it."""
    return Decimal(repr(float(number)))


def typed_percent(fractions: FloatArray) -> FloatArray:
    """Fractions as the percent a user types for them, read back: 1e-6 is
    the 0.0001 that "0.0001" reads as, where a plain ×100 gives
    9.999999999999999e-05 and the engine's answer would differ in its last
    bits from the command line's. NaN stays NaN."""
    def one(x: float) -> float:
        return x if not np.isfinite(x) else float(shortest_decimal(x) * 100)
    if not fractions.size:
        return fractions * 100
    percent: FloatArray = np.vectorize(one, otypes=[np.float64])(fractions)
    return percent
