"""The calculator itself, with the window's digits: sessions as the replay
plays them, and batches of rows as `roccalc-cli --batch --numbers --exact`
runs them."""

from __future__ import annotations

import json

import numpy as np

from . import _core


def session(actions, *, steps: bool = False, separator: str = "."):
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
    return json.loads(objects[-1]) if objects else {}


def batch(pfa, pd=None, d=None, band=None, rc=None):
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
        for key in ("values", "captions", "exact"):
            answer[key] = {name: column.reshape(shape) for name, column in answer[key].items()}
        answer["status"] = answer["status"].reshape(shape)
    return answer
