"""A kept session (.roccalc): the calculator's typed boxes and presses,
the chart's choices, the design, chain and range forms, and the language,
as the window and the page save them. The core reads and writes the file
as every door does; this module hands it the text.

    s = roccalc.load("study.roccalc")     # ValueError, in words, if damaged
    s.calculator()["Label16"]             # the window's caption after replay
    s.design["pd"] = "95"
    roccalc.save(s, "study.roccalc")
"""

from __future__ import annotations

import json
import os
import warnings
from typing import Any, Dict, List, Union

from . import _core
from ._files import write_whole
from .calculator import session as _replay

_Path = Union[str, "os.PathLike[str]"]
# The marker of a chart's "Cancella punti" among the calculator's actions.
CLEAR_POINTS = "ClearPoints"


class Session:
    """A session's members as its file holds them (texts as typed, in the
    window's percent): `language`, `actions`, `chart`, `design`, `chain`
    and `range`, each editable; `data` is the whole."""

    def __init__(self, data: Dict[str, Any]) -> None:
        self.data = data

    @property
    def language(self) -> str:
        return str(self.data["language"])

    @property
    def actions(self) -> List[str]:
        actions: List[str] = self.data["calculator"]["actions"]
        return actions

    @property
    def chart(self) -> Dict[str, Any]:
        chart: Dict[str, Any] = self.data["chart"]
        return chart

    @property
    def design(self) -> Dict[str, str]:
        design: Dict[str, str] = self.data["design"]
        return design

    @property
    def chain(self) -> Dict[str, str]:
        chain: Dict[str, str] = self.data["chain"]
        return chain

    @property
    def range(self) -> Dict[str, Any]:
        ranges: Dict[str, Any] = self.data["range"]
        return ranges

    def calculator(self) -> Dict[str, Any]:
        """The calculator's window after its actions replay, as
        roccalc.calculator.session gives it (captions, colours, state)."""
        return _replay([a for a in self.actions if a != CLEAR_POINTS])

    def text(self) -> str:
        """The file's text, as the core writes it (ValueError if an edit
        broke a member)."""
        return str(_core.session_normalized(json.dumps(self.data, ensure_ascii=False))[0])

    def __repr__(self) -> str:
        return (f"<roccalc session: {len(self.actions)} actions, design "
                f"{self.design.get('pfa')} % / {self.design.get('pd')} %>")


def loads(text: str) -> Session:
    """A session from a file's text; ValueError with the refusal's words.
    A typed text the calculator reads only in part (or cuts) is warned of
    with a UserWarning, as every door says it."""
    try:
        text.encode("utf-8")
    except UnicodeEncodeError:  # a str of bytes read with surrogateescape
        raise ValueError("The file is not a roccalc session: it is not UTF-8.") from None
    normalized, notices = _core.session_normalized(text)
    for notice in notices:
        warnings.warn(notice, UserWarning, stacklevel=2)
    return Session(json.loads(normalized))


def load(path: _Path) -> Session:
    """The session in the file at path. A file over the size a session can
    have is refused without being read; a damaged, foreign or newer one
    raises ValueError naming the file and saying why."""
    name = os.fspath(path)
    largest = int(_core.session_largest_file)
    with open(name, "rb") as stream:
        data = stream.read(largest + 1)
    if len(data) > largest:
        raise ValueError(f"{name}: the file is too large for a session (at most {largest} bytes)")
    try:
        return loads(data.decode("utf-8"))
    except UnicodeDecodeError:
        raise ValueError(f"{name}: the file is not a roccalc session: it is not UTF-8") from None
    except ValueError as refused:
        raise ValueError(f"{name}: {refused}") from None


def save(session: Session, path: _Path) -> None:
    """Writes the session to path as the window and the page do: checked by
    the core first, then a regular file replaced only by a complete new
    one (its permissions kept); OSError names the file on failure."""
    write_whole(os.fspath(path), session.text().encode("utf-8"))
