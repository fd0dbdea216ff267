"""Every example of docs/python.md that says what it prints prints it:
a ```python block followed by "prints" and a block of output (and, where
the page says so, "and raises `…`" for its last statement)."""

import contextlib
import io
import os
import pathlib
import re

import pytest

PAGE = pathlib.Path(__file__).resolve().parents[2] / "docs" / "python.md"
BLOCK = re.compile(r"```python\n((?:(?!```).)*)```\n\s*prints\s*\n\s*```\n(.*?)```(.*?)(?=```|\Z)", re.S)


def _examples():
    text = PAGE.read_text(encoding="utf-8")
    found = []
    for code, printed, after in BLOCK.findall(text):
        # What follows an "# optional" line needs more than roccalc.
        code = code.split("# optional")[0].rsplit("\n", 1)[0] + "\n"
        raises = re.search(r"and raises `(.*?)`", after, re.S)
        found.append((code, printed, " ".join(raises.group(1).split()) if raises else None))
    return found


EXAMPLES = _examples()


def test_the_page_has_its_examples():
    assert len(EXAMPLES) >= 3


@pytest.mark.parametrize("code, printed, raises", EXAMPLES)
def test_example_prints_what_the_page_shows(code, printed, raises, tmp_path):
    out = io.StringIO()
    lines = code.rstrip("\n").split("\n")
    body, last = ("\n".join(lines[:-1]), lines[-1]) if raises else (code, "")
    scope: dict = {}
    here = os.getcwd()
    os.chdir(tmp_path)
    try:
        with contextlib.redirect_stdout(out):
            exec(compile(body, str(PAGE), "exec"), scope)
            if raises:
                with pytest.raises(Exception) as refused:
                    exec(compile(last, str(PAGE), "exec"), scope)
    finally:
        os.chdir(here)
    assert out.getvalue() == printed
    if raises:
        assert f"{type(refused.value).__name__}: {refused.value}" == raises


README = PAGE.parents[1] / "README.md"


def test_the_readmes_python_lines_give_what_their_comments_say():
    """Each line `expr  # value [unit]` of the README's Python block gives
    value (its str, or the rounded array's); a line followed by a comment
    `# SomeError: …` raises it."""
    code = re.search(r"```python\n(.*?)```", README.read_text(encoding="utf-8"), re.S).group(1)
    lines = code.splitlines()
    scope: dict = {}
    checked = 0
    for at, line in enumerate(lines):
        if not line.strip() or line.startswith("#"):
            continue
        expr, _, said = line.partition("#")
        nxt = lines[at + 1] if at + 1 < len(lines) else ""
        if re.match(r"# \w+Error: ", nxt):
            with pytest.raises(Exception) as refused:
                eval(expr, scope)
            assert f"{type(refused.value).__name__}: {refused.value}" == nxt[2:]
            checked += 1
            continue
        if expr.lstrip().startswith("import"):
            exec(expr, scope)
            continue
        value = eval(expr, scope)
        shown = said.strip()
        if shown.startswith("["):
            shown = shown.split("]")[0] + "]"
            assert str(value.round(3)) == shown
            checked += 1
        elif re.match(r"^-?[\d.e+-]+( \w+)?$", shown):
            assert repr(value) == shown.split()[0]
            checked += 1
        elif "SVG" in shown:
            assert value._repr_svg_().startswith("<?xml")
            checked += 1
    assert checked >= 5
