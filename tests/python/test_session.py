"""A kept session through Python: read and written by the core's one
description, replayed to the command line's captions, refused in words."""

import json
import os
import stat
import subprocess

import pytest

import roccalc

ACTIONS = ["Text1=1", "Command1", "Text2=90", "Command2", "ClearPoints", "Text3=1", "Text4=1",
           "Command3"]


def _made(**members):
    data = json.loads(roccalc.loads('{"format": "roccalc session", "version": 1}').text())
    data["calculator"]["actions"] = ACTIONS
    data.update(members)
    return roccalc.Session(data)


def test_a_session_goes_round_and_replays_as_the_command_line(cli, tmp_path):
    session = _made(language="en")
    session.design["pulses"] = "4"
    path = tmp_path / "study.roccalc"
    roccalc.save(session, path)
    back = roccalc.load(path)
    assert back.data == session.data and back.language == "en"
    assert back.text() == path.read_text(encoding="utf-8")
    replayed = subprocess.run([cli, "--replay", "-"], input="\n".join(
        a for a in ACTIONS if a != "ClearPoints") + "\n", capture_output=True, text=True,
        env={"LC_ALL": "C.UTF-8"}).stdout.splitlines()
    assert back.calculator() == json.loads(replayed[-1])
    assert back.calculator()["Label16"] == "13.0312"


@pytest.mark.parametrize(
    "text, says",
    [
        ('{"format": "roccalc session", "version": 1', "it is not valid JSON (at byte"),
        ('{"format": "roccalc session", "version": 2}', "in version 2 of the format"),
        ('{"format": "other", "version": 1}', "The file is not a roccalc session."),
        ('{"format": "roccalc session", "version": 1, "design": {"pd": 90}}',
         "Damaged session: design.pd must be a text."),
        ('{"format": "roccalc session", "version": 1, "calculator": {"actions": ["Text7=1"]}}',
         'action 1, "Text7=1", is not a calculator action'),
        ('{"format": "roccalc session", "version": 1, "range": {"sonar": '
         '{"calculator_b_rc": NaN}}}', "not valid JSON"),
        ("[" * 10**6, "nest more than 64 deep"),
        ('{"a": ' * 150000, "nest more than 64 deep"),
        ('{"format": "roccalc session", "version": 1}{"version": 2}',
         "text after the session's end, at byte 43"),
        ('{"format": "roccalc session", "version": 1, "language": "xx"}',
         'language "xx" must be one of: it, en'),
        ('{"format": "roccalc session", "version": 1, "range": {"radar": {"losses": ['
         + ",".join(['{"name": "l", "db": "1"}'] * 201) + "]}}}",
         "201 loss lines; at most 200 are opened"),
    ],
)
def test_damaged_files_are_refused_in_words(tmp_path, text, says):
    path = tmp_path / "bad.roccalc"
    path.write_text(text, encoding="utf-8")
    with pytest.raises(ValueError, match=rf"^{path}: .*") as refused:
        roccalc.load(path)
    assert says in str(refused.value)


def test_what_cannot_be_a_session_is_not_read(tmp_path):
    big = tmp_path / "big.roccalc"
    with open(big, "wb") as stream:
        stream.truncate(roccalc._core.session_largest_file + 1)
    with pytest.raises(ValueError, match="too large for a session"):
        roccalc.load(big)
    latin = tmp_path / "latin.roccalc"
    latin.write_bytes(b'{"format": "roccalc session", "version": 1, "language": "\xe8"}')
    with pytest.raises(ValueError, match="not UTF-8"):
        roccalc.load(latin)


def test_save_checks_first_and_keeps_the_files_mode(tmp_path):
    path = tmp_path / "kept.roccalc"
    session = _made()
    roccalc.save(session, path)
    os.chmod(path, 0o640)
    before = path.read_text(encoding="utf-8")
    session.design["pd"] = 95  # not a text: the core refuses, the file stays
    with pytest.raises(ValueError, match="design.pd must be a text"):
        roccalc.save(session, path)
    assert path.read_text(encoding="utf-8") == before
    session.design["pd"] = "95"
    roccalc.save(session, path)
    assert stat.S_IMODE(os.stat(path).st_mode) == 0o640
    assert roccalc.load(path).design["pd"] == "95"


@pytest.mark.parametrize(
    "action, says",
    [
        ("Text1=5abc", 'Session action 1: Text1 "5abc" reads as 5.'),
        ("Text1=5\u0000abc", 'Session action 1: Text1 "5\\x00abc" reads as 5.'),
    ],
)
def test_a_text_read_in_part_is_warned_of(action, says):
    text = json.dumps({"format": "roccalc session", "version": 1,
                       "calculator": {"actions": [action, "Command1"]}})
    with pytest.warns(UserWarning) as warned:
        session = roccalc.loads(text)
    assert [str(w.message) for w in warned] == [says]
    plain = json.dumps({"format": "roccalc session", "version": 1,
                        "calculator": {"actions": ["Text1=5", "Command1"]}})
    assert session.calculator() == {**roccalc.loads(plain).calculator(), "Text1": action[6:]}


def test_a_file_that_is_not_utf8_inside_is_refused():
    text = b'{"format": "roccalc session", "version": 1, "design": {"pd": "\xff"}}'
    with pytest.raises(ValueError, match="not UTF-8"):
        roccalc.loads(text.decode("utf-8", "surrogateescape"))
