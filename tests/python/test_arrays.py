"""Shapes, errors, DataFrames, Dask and threads."""

import threading

import numpy as np
import pytest

import roccalc
from roccalc import _core


@pytest.mark.parametrize(
    "call, shape",
    [
        (lambda: roccalc.exact.index(0.01, 0.9), None),
        (lambda: roccalc.exact.index([0.01, 0.02, 0.03], 0.9), (3,)),
        (lambda: roccalc.exact.index([[0.01], [0.02]], [0.9, 0.95, 0.99]), (2, 3)),
        (lambda: roccalc.exact.p_d(np.full((2, 2, 1), 0.01), [1, 4]), (2, 2, 2)),
        (lambda: roccalc.exact.snr_db([1, 4], 1, [[1], [2], [3]]), (3, 2)),
        (lambda: roccalc.design.required_snr_db(1e-6, [[0.9], [0.99]], [1, 10], 1), (2, 2)),
        (lambda: roccalc.design.p_d(1e-6, 10, 10, [0, 1, 2, 3, 4, "coherent"]), (6,)),
        (lambda: roccalc.exact.threshold(np.zeros(0) + 0.01)[:0], (0,)),
    ],
)
def test_broadcasting(call, shape):
    result = call()
    if shape is None:
        assert isinstance(result, float)
    else:
        assert result.shape == shape
        assert result.dtype == np.float64


def test_elements_are_the_scalar_answers():
    grid = roccalc.exact.index([[0.01], [0.1]], [0.9, 0.99])
    assert grid[1, 0] == roccalc.exact.index(0.1, 0.9)
    models = roccalc.design.required_snr_db(1e-6, 0.9, 10, [0, 1, 2, 3, 4])
    assert models[1] == roccalc.design.required_snr_db(p_fa=1e-6, p_d=0.9, pulses=10, model=1)
    assert round(models[1], 4) == 13.4996
    # A curve kept from row to row gives the bits a fresh one gives.
    targets = np.linspace(0.5, 0.99, 7)
    assert list(roccalc.design.required_snr_db(1e-6, targets, 10, 1)) == [
        roccalc.design.required_snr_db(1e-6, t, 10, 1) for t in targets]


@pytest.mark.parametrize(
    "call, says",
    [
        (lambda e: roccalc.exact.threshold([0.01, 1], errors=e),
         "p_fa must be a probability in (0, 1), not 1.0"),
        (lambda e: roccalc.exact.index(0.1, [0.9, 0.05], errors=e), "p_d must be above p_fa"),
        (lambda e: roccalc.exact.p_d(0.01, [4, -1], errors=e), "d must be 0 or more"),
        (lambda e: roccalc.exact.snr_db(4, [1, 0], 1, errors=e), "band must be above 0"),
        (lambda e: roccalc.design.p_d([0.01, 0.51], 10, errors=e), "p_fa must be from 1e-14 to 0.5"),
        (lambda e: roccalc.design.p_d(0.01, [10, 61], errors=e), "snr_db must be from -40 to 60 dB"),
        (lambda e: roccalc.design.required_snr_db(0.01, [0.9, 0.9999999999], errors=e),
         "p_d must be at most 0.999999999"),
        (lambda e: roccalc.design.threshold(0.01, [10, 2.5], errors=e),
         "pulses must be a whole number"),
        (lambda e: roccalc.design.required_snr_db(1e-12, [0.5, 0.999999999], 1, 1, errors=e),
         "needed lies outside -40 to 60 dB"),
        # errors="nan" answers NaN for a model outside as for any value.
        (lambda e: roccalc.design.p_d(0.01, 10, 1, [1, "swerling 9"], errors=e),
         "model must be one of"),
        (lambda e: roccalc.design.shnidman(1e-6, 0.9, 10, [1, "coherent"], errors=e).snr_db,
         "Shnidman's estimate is for Swerling 0 to 4"),
        (lambda e: roccalc.design.cfar_loss_db(1e-6, 0.9, 16, model=[1, "coherent"], errors=e),
         "a CFAR sits after a square-law detector"),
    ],
)
def test_errors_raise_or_give_nan(call, says):
    with pytest.raises(ValueError, match=says.replace("(", r"\(").replace(")", r"\)")):
        call("raise")
    answer = call("nan")
    assert np.isfinite(answer[0]) and np.isnan(answer[1])


# Every argument is read one way: a probability as a probability (what
# reads as a percent is said so), a model by any of its names or its
# number, whole counts as whole numbers; None, booleans and text are no
# numbers under either errors policy.
@pytest.mark.parametrize(
    "call, error, says",
    [
        (lambda: roccalc.design.required_snr_db(1e-6, 90), ValueError,
         "p_d must be a probability in (0, 1), not 90.0: it looks like a percent; write 0.9"),
        (lambda: roccalc.design.p_d(1e-4, 10, errors="nan"), None, None),
        (lambda: roccalc.design.p_d(5, 10), ValueError, "looks like a percent; write 0.05"),
        (lambda: roccalc.exact.threshold(150), ValueError,
         "p_fa must be a probability in (0, 1), not 150.0"),
        (lambda: roccalc.design.m_of_n(80, 2, 3), ValueError, "looks like a percent"),
        (lambda: roccalc.design.required_snr_db(1e-6, 0.9, 10, True), TypeError,
         "model must be one of"),
        (lambda: roccalc.design.required_snr_db(1e-6, 0.9, True, 1, errors="nan"), TypeError,
         "pulses must be a number, not the boolean True"),
        (lambda: roccalc.design.required_snr_db(None, 0.9), TypeError,
         "p_fa must be a number or an array of numbers, not None"),
        (lambda: roccalc.design.p_d(1e-6, [10, None]), TypeError,
         "snr_db must be a number or an array of numbers, not None"),
        (lambda: roccalc.design.p_d(1e-6, "10"), TypeError, "snr_db must be a number, not the text"),
        (lambda: roccalc.design.p_d(1e-6, np.array([True])), TypeError,
         "snr_db must be numbers, not booleans"),
        (lambda: roccalc.design.threshold(1e-6, 2.5), ValueError,
         "pulses must be a whole number from 1 to 10000, not 2.5"),
        (lambda: roccalc.design.required_snr_db(1e-6), TypeError, "give p_d or p_miss"),
        (lambda: roccalc.design.required_snr_db(1e-6, 0.9, p_miss=0.1), TypeError,
         "give p_d or p_miss"),
        (lambda: roccalc.design.p_d([1e-6, 1e-6], [1, 2, 3]), ValueError, "do not broadcast"),
        (lambda: roccalc.range.radar_range_m(10e9, 1e6, 1e-5, 30, 1, noise_temp_k=290,
                                             snr_db=6 + 1j), TypeError,
         "snr_db must be a real number, not the complex"),
        (lambda: roccalc.design.p_d(1e-6, [10, np.complex128(1j)]), TypeError,
         "snr_db must be real numbers, not complex ones"),
    ],
)
def test_each_argument_is_read_one_way(call, error, says):
    if error is None:
        assert np.isfinite(call())  # 1e-4 is a probability here, not a percent
        return
    with pytest.raises(error, match=says.replace("(", r"\(").replace(")", r"\)")):
        call()


def test_integral_floats_are_the_whole_numbers_a_frame_column_gives():
    design = roccalc.design
    frame_like = np.array([1.0, 10.0])
    assert list(design.required_snr_db(1e-6, 0.9, frame_like, np.array([1.0, 1.0]))) == [
        design.required_snr_db(1e-6, 0.9, 1, 1), design.required_snr_db(1e-6, 0.9, 10, 1)]


def test_masked_rows_are_neither_checked_nor_computed_and_stay_masked():
    pd = np.ma.masked_array([0.9, 90, 0.5], mask=[False, True, False])
    got = roccalc.design.required_snr_db(1e-6, pd, 10, 1)
    assert isinstance(got, np.ma.MaskedArray)
    assert list(got.mask) == [False, True, False]
    assert got[0] == roccalc.design.required_snr_db(1e-6, 0.9, 10, 1)
    models = np.ma.masked_array([1, 99], mask=[False, True])
    assert list(roccalc.design.p_d(1e-6, 10, 1, models).mask) == [False, True]
    assert list(roccalc.exact.threshold(np.ma.masked_invalid([0.1, np.nan])).mask) == [False, True]


def test_p_miss_keeps_the_digits_one_less_p_d_loses():
    design, exact = roccalc.design, roccalc.exact
    # From mpmath at 40 digits: the Poisson mixture of the steady target.
    miss = design.p_miss(p_fa=1e-6, snr_db=20, pulses=1, model=0)
    assert miss == pytest.approx(1.9206399652607921e-19, rel=1e-10)
    assert 1 - design.p_d(1e-6, 20, 1, 0) == 0
    assert design.p_miss(1e-6, 60, 1, 0) == 0  # below the smallest double
    assert exact.p_miss(1e-2, 13.0) == pytest.approx(1 - exact.p_d(1e-2, 13.0), rel=1e-12)
    assert exact.threshold(5e-324) == pytest.approx(38.4674056, rel=1e-8)
    assert exact.index(1e-2, p_miss=0.1) == pytest.approx(exact.index(1e-2, 0.9), rel=1e-14)
    assert design.required_snr_db(1e-6, p_miss=1e-8, pulses=10) == design.required_snr_db(
        1e-6, 1 - 1e-8, 10)


def test_bad_arguments_are_refused_in_words():
    with pytest.raises(ValueError, match="model must be one of"):
        roccalc.design.p_d(0.01, 10, 1, 7)
    with pytest.raises(ValueError, match="errors must be one of"):
        roccalc.exact.threshold(0.01, errors="ignore")
    with pytest.raises(ValueError, match="not a box text"):
        roccalc.calculator.session(["Text1=1", "Click"])
    with pytest.raises(ValueError, match="coherent"):
        roccalc.design.shnidman(0.01, 0.9, 1, "coherent")


@pytest.mark.parametrize(
    "actions, at, quoted",
    [
        (["# c\nCommand1"], 0, "# c\\nCommand1"),  # a comment would hide the command
        (["Text1=1\nCommand1"], 0, "Text1=1\\nCommand1"),  # a text no replay file holds
        (["Text1=1", "Command1", "Text2=90\r"], 2, "Text2=90\\r"),
        (iter(["Text1=1", "Command1\r\nCommand2"]), 1, "Command1\\r\\nCommand2"),
    ],
)
def test_session_refuses_an_action_with_a_line_break(actions, at, quoted):
    with pytest.raises(ValueError, match=rf"^action {at}: has a line break") as refused:
        roccalc.calculator.session(actions, steps=True)
    assert str(refused.value).endswith(": " + quoted)


def test_session_text_is_still_split_into_its_lines():
    assert (roccalc.calculator.session("Text1=1\r\nCommand1\rText2=90\nCommand2\n", steps=True)
            == roccalc.calculator.session(["Text1=1", "Command1", "Text2=90", "Command2"],
                                          steps=True))


@pytest.mark.parametrize(
    "pfa, pd, shape",
    [
        ([[1, 2, 3], [4, 5, 6]], 90, (2, 3)),
        ([[1], [0.05]], [90, 99, 50], (2, 3)),  # run-outs among them
        (1, 90, ()),
        ([], 90, (0,)),
        (np.ones((2, 0)), 90, (2, 0)),
    ],
)
def test_batch_keeps_the_broadcast_shape(pfa, pd, shape):
    answer = roccalc.calculator.batch(pfa, pd)
    flat = roccalc.calculator.batch(np.broadcast_to(pfa, shape).ravel(),
                                    np.broadcast_to(pd, shape).ravel())
    for key in ("values", "captions", "exact"):
        assert answer[key].keys() == flat[key].keys()
        for name, column in answer[key].items():
            assert column.shape == shape, (key, name)
            np.testing.assert_array_equal(column.reshape(-1), flat[key][name])
    assert answer["status"].shape == shape
    np.testing.assert_array_equal(answer["status"].reshape(-1), flat["status"])


# The core's design functions, a row in the design's domain (model codes:
# 0 coherent, 1 … Swerling 0 …) and their columns.
CORE_DESIGN = {
    "design_p_d": ((1e-6, 10, 10, 2), ("pfa", "snr_db", "pulses", "model")),
    "design_p_miss": ((1e-6, 10, 10, 2), ("pfa", "snr_db", "pulses", "model")),
    "design_required_snr_db": ((1e-6, 0.9, 10, 2), ("pfa", "pd", "pulses", "model")),
    "design_threshold": ((1e-6, 10, 2), ("pfa", "pulses", "model")),
    "design_albersheim": ((1e-6, 0.9, 10), ("pfa", "pd", "pulses")),
    "design_shnidman": ((1e-6, 0.9, 10, 2), ("pfa", "pd", "pulses", "model")),
}
OUTSIDE = {
    "pfa": [0, 1e-15, 0.505, -1, np.nan, np.inf],
    "pd": [1e-6, 1, np.nan],  # 1e-6: not above p(FA)
    "snr_db": [-40.5, 61, np.nan, -np.inf],
    "pulses": [-5, 0, 2.5, 10_001, 1e18, np.nan, np.inf],
    "model": [-1, len(roccalc.design.MODELS), 2.5, 1e18, -1e18, np.nan],
}


def _outputs(answer):
    return answer if isinstance(answer, tuple) else (answer,)


@pytest.mark.parametrize(
    "function, column",
    [(function, column) for function, (_, columns) in CORE_DESIGN.items() for column in columns],
)
def test_core_answers_nan_outside_the_design_domain(function, column):
    """Whoever calls the core, a pulse count of -5 must not search for ever
    nor a model code of 1e18 answer: NaN at once, as the package refuses."""
    row, columns = CORE_DESIGN[function]
    outside = OUTSIDE[column] + ([0] if (function, column) == ("design_shnidman", "model") else [])
    # A row in the domain on each side: its bits are those of the row alone.
    arrays = [np.full(len(outside) + 2, value, dtype=np.float64) for value in row]
    arrays[columns.index(column)][1:-1] = outside
    alone = _outputs(getattr(_core, function)(*[np.array([value], dtype=np.float64)
                                               for value in row]))
    for got, expected in zip(_outputs(getattr(_core, function)(*arrays)), alone, strict=True):
        assert np.isfinite(expected[0])
        assert got[0] == got[-1] == expected[0]
        assert np.isnan(got[1:-1]).all(), got


def test_dataframe_round_trip():
    pd = pytest.importorskip("pandas")
    frame = pd.DataFrame({"pfa": [1, 0.05, 10], "pd": [90, 50, 99], "band": 1.0, "rc": 2.0})
    answer = roccalc.calculator.batch(frame.pfa, frame.pd, band=frame.band, rc=frame.rc)
    table = frame.assign(**answer["values"], status=answer["status"])
    assert list(table.columns[-7:]) == [
        "pfa_reached", "q", "pd_reached", "d_found", "pd_for_d", "snr_db", "status"]
    assert table.d_found.dtype == np.float64
    assert table.loc[0, "d_found"] == pytest.approx(13.0312, abs=1e-9)  # as the state holds it
    assert answer["captions"]["d_found"][0] == "13.0312"  # as the window shows it
    assert table.loc[1, "status"] == "run-out:q"


def test_dask_partitions_give_the_direct_arrays():
    dd = pytest.importorskip("dask.dataframe")
    pd = pytest.importorskip("pandas")
    rng = np.random.default_rng(7)
    n = 1_000_000
    frame = pd.DataFrame({"pfa": rng.uniform(0.1, 49, n), "pd": rng.uniform(50, 99, n),
                          "band": rng.uniform(0.5, 5, n), "rc": rng.uniform(0.5, 5, n)})

    def rows(part):
        answer = roccalc.calculator.batch(part.pfa, part.pd, band=part.band, rc=part.rc)
        return pd.DataFrame(answer["values"], index=part.index).assign(status=answer["status"])

    meta = rows(frame.iloc[:0])
    spread = dd.from_pandas(frame, npartitions=4).map_partitions(rows, meta=meta)
    got = spread.compute(scheduler="threads")
    direct = roccalc.calculator.batch(frame.pfa, frame.pd, band=frame.band, rc=frame.rc)
    for column, values in direct["values"].items():
        np.testing.assert_array_equal(got[column].to_numpy(), values)
    np.testing.assert_array_equal(got.status.to_numpy(), direct["status"])


def test_two_threads_at_once_get_the_same_answers():
    rng = np.random.default_rng(3)
    pfa = rng.uniform(1e-6, 10, 50_000)
    pd = rng.uniform(50, 99, 50_000)
    alone = {
        "index": roccalc.exact.index(pfa / 100, pd / 100),
        "design": roccalc.design.required_snr_db(pfa / 100, pd / 100, 10, 1, errors="nan"),
        "batch": roccalc.calculator.batch(pfa, pd)["values"]["d_found"],
    }
    results = {}

    def work(name):
        results[name] = {
            "index": roccalc.exact.index(pfa / 100, pd / 100),
            "design": roccalc.design.required_snr_db(pfa / 100, pd / 100, 10, 1, errors="nan"),
            "batch": roccalc.calculator.batch(pfa, pd)["values"]["d_found"],
        }

    threads = [threading.Thread(target=work, args=(k,)) for k in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for k in range(2):
        for key, value in alone.items():
            np.testing.assert_array_equal(results[k][key], value)
