"""The calculator itself, with the window's digits: sessions as the replay
plays them, and batches of rows as `roccalc-cli --batch --numbers --exact`
runs them."""

from __future__ import annotations

import json
from typing import (Any, Dict, Iterable, List, Literal, Optional, TypedDict, Union, cast,
                    overload)

import numpy as np
import numpy.typing as npt

from . import _core


class Batch(TypedDict):
    """batch's answer: columns by the batch's names, each an array of the
    inputs' broadcast shape."""

    values: Dict[str, npt.NDArray[np.float64]]
    captions: Dict[str, npt.NDArray[np.str_]]
    status: npt.NDArray[np.object_]  # of str
    exact: Dict[str, npt.NDArray[np.float64]]


# A window as the replay's JSON gives it.
Window = Dict[str, Any]


@overload
def session(actions: Union[str, Iterable[str]], *, steps: Literal[False] = ...,
            separator: str = ...) -> Window: ...
@overload
def session(actions: Union[str, Iterable[str]], *, steps: Literal[True],
            separator: str = ...) -> List[Window]: ...
@overload
def session(actions: Union[str, Iterable[str]], *, steps: bool,
            separator: str = ...) -> Union[Window, List[Window]]: ...


def session(actions: Union[str, Iterable[str]], *, steps: bool = False,
            separator: str = ".") -> Union[Window, List[Window]]:
    """Plays a window session: each action "TextN=..." (sets a box, the
    rest verbatim) or "CommandN" (clicks a button, with its tick); blank and
    "#" lines are skipped. Returns the window after the last command as the
    replay's JSON gives it (a dict: captions, button colours, texts,
    "state", "exact"), or with steps=True one dict per command. A line of
    any other kind raises ValueError, and so does an action (an element of
    a list) with a line break inside: one action is one line. A str is
    split into its lines."""
    if isinstance(actions, str):
        actions = actions.splitlines()
    objects = _core.replay(list(actions), separator, bool(steps))
    if steps:
        return [json.loads(o) for o in objects]
    window: Window = json.loads(objects[-1]) if objects else {}
    return window


def batch(pfa: npt.ArrayLike, pd: Optional[npt.ArrayLike] = None,
          d: Optional[npt.ArrayLike] = None, band: Optional[npt.ArrayLike] = None,
          rc: Optional[npt.ArrayLike] = None) -> Batch:
    """Runs one fresh session per row, as the CSV batch does: p(FA) %, p(D)
    %, the set d, the bandwidth in Hz and the RC time in s (arrays or a
    pandas DataFrame's columns, broadcast together; NaN or None: the box is
    not given). Each number is typed as its shortest decimal form.

    Returns a dict: "values" and "captions" (dicts of arrays named as the
    batch's columns: floats with NaN where the window shows nothing, and
    the captions as shown), "status" (one string per row: ok, refused:…,
    run-out:…, no-result:…) and "exact" (the exact columns, beside each
    value). Every array has the inputs' broadcast shape (0-d for
    scalars), a row being one element."""
    columns = [pfa, pd, d, band, rc]
    arrays = [np.asarray(c if c is not None else np.nan, dtype=np.float64) for c in columns]
    shaped = np.broadcast_arrays(*arrays)
    size, shape = shaped[0].size, shaped[0].shape
    flat = [np.ascontiguousarray(a, dtype=np.float64).reshape(-1) for a in shaped]
    if size == 0:
        flat = [np.zeros(0) for _ in flat]
    answer = _core.batch(*flat)
    if len(shape) != 1:
        # The same dict, its column dicts alike to reshape.
        loose = cast(Dict[str, Any], answer)
        for key in ("values", "captions", "exact"):
            loose[key] = {name: column.reshape(shape) for name, column in loose[key].items()}
        answer["status"] = answer["status"].reshape(shape)
    return answer
