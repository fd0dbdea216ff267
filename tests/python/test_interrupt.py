"""Ctrl-C stops a long compiled call at once, with nothing returned, and the
next call answers as before."""

import signal
import threading
import time

import numpy as np
import pytest

from roccalc import _core

# The core is called with inputs made beforehand, so that the signal lands
# in its work, not in the package's checks. Model codes as the package
# passes them: 1 Swerling 0 … 5 Swerling IV.


def _pfa(n):
    return np.linspace(1e-8, 1e-2, n)


# Each with n rows (actions), and an n at which it would run for more than
# 10 s on two cores, in a few hundred MB at most.
SLOW = [
    pytest.param(_core.batch,  # every row runs out of q: a long search
                 lambda n: (np.full(n, 0.1), np.full(n, 50.0), np.zeros(n), np.ones(n),
                            np.full(n, 0.5)),
                 1_000_000, id="batch"),
    pytest.param(_core.design_required_snr_db,
                 lambda n: (_pfa(n), np.full(n, 0.99), np.full(n, 10_000.0), np.full(n, 1.0)),
                 1_000_000, id="design_required_snr_db"),
    pytest.param(_core.design_p_d,
                 lambda n: (_pfa(n), np.linspace(-20, 0, n), np.full(n, 10_000.0),
                            np.full(n, 5.0)),
                 3_000_000, id="design_p_d"),
    pytest.param(_core.design_threshold,
                 lambda n: (_pfa(n), np.full(n, 10_000.0), np.full(n, 2.0)),
                 3_000_000, id="design_threshold"),
    pytest.param(_core.replay,
                 lambda n: (["Text1=0.05", "Text2=90"] + ["Command1"] * n, ".", False),
                 4_000_000, id="replay"),
]

# Rows too quick for a 10 s call in a test's memory: a call of a second or
# two is timed whole, and the interrupted one must end in a small part of
# that. (Every exact function runs the same loop as these.)
QUICK = [
    pytest.param(_core.exact_index, lambda n: (np.linspace(1e-8, 0.5, n), np.full(n, 0.9)),
                 id="exact_index"),
    pytest.param(_core.exact_p_d, lambda n: (np.linspace(1e-8, 0.5, n), np.full(n, 4.0)),
                 id="exact_p_d"),
    pytest.param(_core.design_albersheim,
                 lambda n: (_pfa(n), np.full(n, 0.9), np.full(n, 10.0)), id="design_albersheim"),
    pytest.param(_core.design_shnidman,
                 lambda n: (_pfa(n), np.full(n, 0.9), np.full(n, 10.0), np.full(n, 2.0)),
                 id="design_shnidman"),
]


def _interrupted(call, after):
    """Seconds from SIGINT, sent to this (the main) thread `after` seconds
    into `call`, to the KeyboardInterrupt that must end it."""
    sent = []

    def interrupt():
        sent.append(time.perf_counter())
        signal.pthread_kill(threading.main_thread().ident, signal.SIGINT)

    timer = threading.Timer(after, interrupt)
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            call()
        caught = time.perf_counter()
    finally:
        timer.cancel()
        timer.join()
    return caught - sent[0]


def _assert_same(got, expected):
    if isinstance(expected, dict):
        assert got.keys() == expected.keys()
        for key in expected:
            _assert_same(got[key], expected[key])
    elif isinstance(expected, tuple):
        for g, e in zip(got, expected, strict=True):
            _assert_same(g, e)
    else:
        np.testing.assert_array_equal(got, expected)


@pytest.fixture(autouse=True)
def _default_sigint():
    if threading.current_thread() is not threading.main_thread():
        pytest.skip("signals reach the main thread only")
    previous = signal.signal(signal.SIGINT, signal.default_int_handler)
    yield
    signal.signal(signal.SIGINT, previous)


@pytest.mark.parametrize("function, inputs, long", SLOW)
def test_ctrl_c_stops_a_long_call_within_two_seconds(function, inputs, long):
    small = inputs(3000)
    before = function(*small)
    args = inputs(long)
    assert _interrupted(lambda: function(*args), after=1.0) < 2
    _assert_same(function(*small), before)


@pytest.mark.parametrize("function, inputs", QUICK)
def test_ctrl_c_stops_a_call_of_quick_rows_in_a_small_part_of_its_time(function, inputs):
    small = inputs(3000)
    before = function(*small)
    args = inputs(10_000_000)
    start = time.perf_counter()
    function(*args)
    whole = time.perf_counter() - start
    assert _interrupted(lambda: function(*args), after=0.05) < whole / 4
    _assert_same(function(*small), before)
