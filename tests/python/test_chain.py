"""roccalc.design's detection chain: the CFAR, the M-of-N rule, scans and
the false-alarm time, against worked figures, their inverses and the
refusals. Probabilities here are fractions, not percent."""

import numpy as np
import pytest

from roccalc import design


def test_cell_averaging_multiplier_worked_figure():
    alpha = design.cfar_multiplier(1e-6, 16)
    assert round(alpha, 3) == 21.942
    assert round(10 * np.log10(alpha), 3) == 13.413
    # One pulse: α = n·(p(FA)^(−1/n) − 1) for any window.
    cells = np.array([1, 4, 16, 64])
    assert design.cfar_multiplier(1e-6, cells) == pytest.approx(cells * (1e-6 ** (-1 / cells) - 1),
                                                                rel=1e-12)


@pytest.mark.parametrize("kind, rank", [("ca", None), ("go", None), ("so", None), ("os", None),
                                        ("os", 8)])
@pytest.mark.parametrize("pulses", [1, 3])
def test_multiplier_and_false_alarm_are_inverses(kind, rank, pulses):
    pfa = np.array([1e-3, 1e-6, 1e-9])
    alpha = design.cfar_multiplier(pfa, 16, kind=kind, rank=rank, pulses=pulses)
    back = design.cfar_false_alarm(alpha, 16, kind=kind, rank=rank, pulses=pulses)
    assert back == pytest.approx(pfa, rel=1e-8)


def test_each_kind_and_rank_reaches_the_engine():
    alphas = [design.cfar_multiplier(1e-6, 16, kind=kind) for kind in design.CFAR_KINDS]
    assert len({round(a, 6) for a in alphas}) == 4
    # The greatest half's sum is larger than the mean: it needs less α, the smallest more.
    ca, go, so, _ = alphas
    assert go < ca < so
    # The rank defaults to three quarters of the window (12 of 16).
    assert design.cfar_multiplier(1e-6, 16, kind="os") == design.cfar_multiplier(
        1e-6, 16, kind="os", rank=12)
    assert design.cfar_multiplier(1e-6, 16, kind="os", rank=16) < design.cfar_multiplier(
        1e-6, 16, kind="os", rank=12)


def test_cell_averaging_loss_worked_figures():
    cells = np.array([16, 24, 32])
    loss = design.cfar_loss_db(1e-6, 0.9, cells, model=1)
    assert loss.round(3).tolist() == [2.007, 1.309, 0.971]
    required = design.cfar_required_snr_db(1e-6, 0.9, cells, model=1)
    # The loss is against the ideal detector.
    ideal = design.required_snr_db(1e-6, 0.9, 1, 1)
    assert required - loss == pytest.approx(np.full(3, ideal), abs=1e-8)
    # Swerling I, one pulse, CA: p(D) = (1 + α/(n·(1 + χ)))^(−n) in closed form.
    alpha = design.cfar_multiplier(1e-6, cells)
    chi = 10 ** (required / 10)
    assert (1 + alpha / (cells * (1 + chi))) ** -cells == pytest.approx(0.9, abs=1e-9)
    assert design.cfar_detection(alpha, required, cells, model=1) == pytest.approx(0.9, abs=1e-9)


# Figures computed apart from the engine (tests/chain/cfar_test.cpp): windows
# whose sums or weights leave a double's range on the way, p(FA) 1e-6, p(D) 0.9.
@pytest.mark.parametrize("cells, kind, rank, pulses, model, alpha, snr_db", [
    (16, "ca", None, 1000, 2, 1.16324630175024, -6.7046412619786),
    (1024, "os", 512, 1, 1, 20.228075499019, 21.2047126355533),
    (2, "go", None, 10000, 2, 1.05610317539795, -10.9739368576329),
])
def test_cfar_figures_of_large_windows(cells, kind, rank, pulses, model, alpha, snr_db):
    found = design.cfar_multiplier(1e-6, cells, kind=kind, rank=rank, pulses=pulses)
    assert found == pytest.approx(alpha, rel=1e-9)
    required = design.cfar_required_snr_db(1e-6, 0.9, cells, kind=kind, rank=rank, pulses=pulses,
                                           model=model)
    assert required == pytest.approx(snr_db, abs=1e-6)


def test_rank_one_reaches_its_multiplier_and_refuses_the_snr():
    # α = n/p(FA) − n; p(D) 90 % then needs 129.5 dB: said, not a number.
    assert design.cfar_multiplier(1e-12, 64, kind="os", rank=1) == pytest.approx(6.4e13, rel=1e-9)
    with pytest.raises(ValueError, match="S/N per pulse needed lies outside -40 to 60 dB"):
        design.cfar_required_snr_db(1e-12, 0.9, 64, kind="os", rank=1, model=1)
    assert np.isnan(design.cfar_loss_db(1e-12, 0.9, 64, kind="os", rank=1, model=1, errors="nan"))


def test_cfar_detection_stays_a_probability_at_high_snr():
    # A small α over many pulses: the quadrature's sum of p(D) = 1 rounds
    # up to 1 + 3e-15 before it is held in [0, 1].
    p_d = design.cfar_detection(0.120817, np.linspace(20, 60, 9), 2, kind="go", pulses=7283,
                                model=2)
    assert ((p_d >= 0) & (p_d <= 1)).all()


def test_cfar_detection_over_pulses_and_models():
    alpha = design.cfar_multiplier(1e-6, 16, kind="go", pulses=4)
    required = design.cfar_required_snr_db(1e-6, [0.5, 0.9], 16, kind="go", pulses=4,
                                           model=[[0], [3]])
    assert required.shape == (2, 2)
    pd = design.cfar_detection(alpha, required, 16, kind="go", pulses=4, model=[[0], [3]])
    assert pd == pytest.approx(np.array([[0.5, 0.9], [0.5, 0.9]]), abs=1e-9)


@pytest.mark.parametrize("p, m, n, expected", [
    (0.8, 2, 3, 0.896),
    (1e-3, 2, 3, 2.998e-6),
    (0.3, 1, 4, 1 - 0.7 ** 4),
    (0.3, 4, 4, 0.3 ** 4),
])
def test_m_of_n_and_its_inverse(p, m, n, expected):
    overall = design.m_of_n(p, m, n)
    assert overall == pytest.approx(expected, rel=2e-4)
    assert design.single_dwell(overall, m, n) == pytest.approx(p, rel=1e-10)


def test_m_of_n_broadcasts():
    out = design.m_of_n(np.array([[0.2], [0.5], [0.8]]), [1, 2, 3], 3)
    assert out.shape == (3, 3)
    assert out[1, 1] == pytest.approx(0.5)  # 2 of 3 at ½ is symmetric
    assert out[2, 1] == design.m_of_n(0.8, 2, 3)


def test_binary_loss_against_both_references():
    # Swerling I, 3 of 5: against 5 pulses of one Rayleigh draw the rule
    # gains, as that loss is defined; against 5 looks drawn anew it costs.
    assert design.binary_integration_loss_db(1e-6, 0.9, 3, 5, model=1) == pytest.approx(
        -3.098820198822603, abs=1e-6)
    assert design.binary_looks_loss_db(1e-6, 0.9, 3, 5, model=1) == pytest.approx(
        3.182428316121282, abs=1e-6)
    looks = design.binary_looks_loss_db(1e-6, np.array([0.5, 0.9, 0.99]), 3, 5,
                                        pulses=np.array([[1], [10]]), model=3)
    assert looks.shape == (2, 3) and (looks > 0).all()


def test_cumulative_detection():
    assert design.cumulative_detection([0.5, 0.5]) == 0.75
    per_scan = np.array([[0.5, 0.1], [0.5, 0.2], [0.5, 0.3]])
    along = design.cumulative_detection(per_scan, axis=0)
    assert along == pytest.approx([1 - 0.5 ** 3, 1 - 0.9 * 0.8 * 0.7])
    assert design.cumulative_detection(per_scan.T).tolist() == along.tolist()
    # Many small p(D) keep their digits.
    assert design.cumulative_detection(np.full(1000, 1e-15)) == pytest.approx(1e-12, rel=1e-9)
    assert design.cumulative_detection(np.zeros((2, 0))).tolist() == [0.0, 0.0]


def test_false_alarm_time_and_its_inverse():
    assert design.false_alarm_time(1e-6, 1e6) == pytest.approx(1.0)
    seconds = np.array([10, 3600, 86400])
    pfa = design.false_alarm_of_time(seconds, 5e6)
    assert pfa == pytest.approx(1 / (seconds * 5e6))
    assert design.false_alarm_time(pfa, 5e6) == pytest.approx(seconds)


def test_peebles_gain():
    gain = design.peebles_gain_db(1e-6, 0.9, np.array([1, 10, 100]))
    assert gain[0] == 0
    # Below the coherent gain 10·log10 N, and rising with N.
    assert 0 < gain[1] < 10 < gain[2] < 20


def test_shapes_and_scalars():
    assert isinstance(design.cfar_multiplier(1e-6, 16), float)
    pfa = np.array([[1e-4], [1e-6], [1e-8]])
    out = design.cfar_multiplier(pfa, [8, 16], kind="so")
    assert out.shape == (3, 2)
    assert out[1, 1] == design.cfar_multiplier(1e-6, 16, kind="so")
    assert design.false_alarm_time(np.ones((2, 0, 3)) * 1e-6, 1e6).shape == (2, 0, 3)


@pytest.mark.parametrize("call, words", [
    (lambda: design.cfar_multiplier(1e-6, 16.5), "cells must be a whole number from 1"),
    (lambda: design.cfar_multiplier(1e-6, 0), "cells must be a whole number from 1"),
    (lambda: design.cfar_multiplier(1e-6, [16, 15], kind="go"),
     r"cells must be an even .*element 1"),
    (lambda: design.cfar_false_alarm(20, 14.0 + 1, kind="so"), "cells must be an even"),
    (lambda: design.cfar_multiplier(1e-6, 16, kind="os", rank=17),
     "rank must be a whole number from 1 to cells"),
    (lambda: design.cfar_multiplier(1e-6, 16, kind="os", rank=0), "rank must be"),
    (lambda: design.cfar_multiplier(1e-6, 16, kind="xx"), "kind must be one of"),
    (lambda: design.cfar_multiplier(50, 16), r"p_fa must be a probability in \(0, 1\), not 50.0: it looks like a percent"),
    (lambda: design.cfar_multiplier(0, 16), "p_fa must be a probability"),
    (lambda: design.cfar_multiplier(1e-6, 16, pulses=2.5), "pulses must be a whole number"),
    (lambda: design.cfar_false_alarm(-1, 16), "alpha must be above 0"),
    (lambda: design.cfar_detection(20, 10, 16, model="coherent"), "square-law"),
    (lambda: design.cfar_loss_db(1e-6, 0.9, 16, model="coherent"), "not the coherent"),
    (lambda: design.cfar_detection(20, 70, 16), "snr_db must be from -40 to 60 dB"),
    (lambda: design.cfar_required_snr_db(1e-6, 90, 16), "p_d must be a probability in"),
    (lambda: design.cfar_required_snr_db(1e-2, 1e-3, 16), "p_d must be above p_fa"),
    (lambda: design.m_of_n(0.5, 3, 2), "m must be a whole number from 1 to n"),
    (lambda: design.m_of_n(0.5, 0, 2), "m must be"),
    (lambda: design.single_dwell(0.5, 1, 2.5), "n must be a whole number"),
    (lambda: design.m_of_n(80, 2, 3), r"p must be a probability in \(0, 1\)"),
    (lambda: design.m_of_n(1.0, 2, 3), "p must be a probability"),
    (lambda: design.cumulative_detection([0.5, 1.5]), "p_per_scan must be a probability"),
    (lambda: design.cumulative_detection(0.5), "an array of scans"),
    (lambda: design.false_alarm_time(1e-6, 0), "band_hz must be above 0"),
    (lambda: design.false_alarm_of_time(1e-7, 1e6), "seconds must be above 1/band_hz"),
    (lambda: design.peebles_gain_db(1e-6, 90, 10), "p_d must be a probability"),
])
def test_refusals(call, words):
    with pytest.raises(ValueError, match=words):
        call()


def test_rank_only_with_ordered_statistic():
    with pytest.raises(TypeError, match="rank goes with kind='os'"):
        design.cfar_multiplier(1e-6, 16, kind="ca", rank=12)


def test_refused_rows_as_nan():
    out = design.cfar_multiplier([1e-6, 2.0, 1e-6], [16, 16, 0], errors="nan")
    assert np.isnan(out[1:]).all() and out[0] == design.cfar_multiplier(1e-6, 16)
    out = design.m_of_n([0.5, 0.5], [1, 3], 2, errors="nan")
    assert out[0] == 0.75 and np.isnan(out[1])
    out = design.cumulative_detection([[0.5, 0.5], [0.5, 2.0]], errors="nan")
    assert out[0] == 0.75 and np.isnan(out[1])
