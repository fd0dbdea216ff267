"""roccalc.range: the radar and sonar equations on arrays, against worked
figures, and the engine's refusals."""

import re

import numpy as np
import pytest

import roccalc
from roccalc import range as rr

# A 10 GHz radar: 1 MW, 10 µs, 20 dB both ways, σ 1 m², Ts 290 K.
RADAR = dict(frequency_hz=10e9, power_w=1e6, pulse_width_s=10e-6, gain_db=20, rcs_m2=1)


@pytest.mark.parametrize(
    "changes, range_m",
    [({}, 41056.6), (dict(gain_db=40, rcs_m2=0.1, loss_db=3), 194259.7)],
)
def test_radar_worked_figures_and_their_inverses(changes, range_m):
    radar = {**RADAR, "noise_temp_k": 290, **changes}
    found = rr.radar_range_m(**radar, snr_db=6)
    assert round(found, 1) == range_m
    # The three forms of the one equation agree.
    assert rr.radar_snr_db(**radar, range_m=found) == pytest.approx(6, abs=1e-12)
    without_power = {k: v for k, v in radar.items() if k != "power_w"}
    assert rr.radar_power_w(**without_power, range_m=found, snr_db=6) == pytest.approx(1e6, rel=1e-12)


def test_radar_noise_figure_and_receive_gain():
    at = rr.radar_snr_db(**RADAR, range_m=30e3, noise_temp_k=290)
    # Ts from F 0 dB and a 290 K antenna is 290 K, the default.
    assert rr.radar_snr_db(**RADAR, range_m=30e3) == pytest.approx(at, abs=1e-12)
    # Ts = 290·(F − 1) + Tant: F 3 dB with a 290 K antenna is 290·F.
    hot = rr.radar_snr_db(**RADAR, range_m=30e3, noise_figure_db=3)
    assert hot == pytest.approx(at - 3, abs=1e-12)
    cold = rr.radar_snr_db(**RADAR, range_m=30e3, noise_figure_db=3, antenna_temp_k=50)
    ts = 290 * (10 ** 0.3 - 1) + 50
    assert cold == pytest.approx(at - 10 * np.log10(ts / 290), abs=1e-12)
    # Only the sum of the gains counts; the receive gain is its own argument.
    split = rr.radar_snr_db(**{**RADAR, "gain_db": 30}, rx_gain_db=10, range_m=30e3)
    assert split == pytest.approx(at, abs=1e-12)


@pytest.mark.parametrize("pulses, model", [(1, 0), (10, 1), (4, "coherent")])
def test_radar_design_form_is_the_design_engines_snr(pulses, model):
    snr = roccalc.design.required_snr_db(1e-6, [0.5, 0.9], pulses, model)
    by_design = rr.radar_range_m(**RADAR, p_fa=1e-6, p_d=[0.5, 0.9], pulses=pulses, model=model)
    assert by_design == pytest.approx(rr.radar_range_m(**RADAR, snr_db=snr), rel=1e-12)
    power = rr.radar_power_w(10e9, 10e-6, 20, 1, 20e3, p_fa=1e-6, p_d=0.9, pulses=pulses, model=model)
    assert rr.radar_snr_db(**{**RADAR, "power_w": power}, range_m=20e3) == pytest.approx(
        snr[1], abs=1e-9)


@pytest.mark.parametrize(
    "kwargs, snr_db",
    [
        (dict(source_level_db=200, noise_level_db=75, directivity_db=25, tl_db=140), 10),
        (dict(source_level_db=130, noise_level_db=45, directivity_db=25, tl_db=60,
              target_strength_db=25), 15),
        (dict(source_level_db=130, target_strength_db=25, reverberation_level_db=80, tl_db=60), -45),
    ],
    ids=["passive", "active-noise", "active-reverberation"],
)
def test_sonar_worked_figures(kwargs, snr_db):
    assert rr.sonar_snr_db(**kwargs) == pytest.approx(snr_db, abs=1e-12)
    # The same at the range whose path loses that TL.
    path = dict(spreading="practical", transition_range_m=500,
                absorption_db_per_km=rr.thorp_db_per_km(10e3))
    at = {k: v for k, v in kwargs.items() if k != "tl_db"}
    tl = rr.transmission_loss_db(7e3, **path)
    assert rr.sonar_snr_db(**at, range_m=7e3, **path) == pytest.approx(
        rr.sonar_snr_db(**at, tl_db=tl), abs=1e-9)


@pytest.mark.parametrize(
    "spreading, transition, absorption, tl_db",
    [("spherical", None, 0, 80), ("cylindrical", None, 0, 40), ("practical", 1000, 0, 70),
     ("practical", 1e5, 0, 80), ("spherical", None, 2, 100)],
)
def test_transmission_loss_at_10_km(spreading, transition, absorption, tl_db):
    tl = rr.transmission_loss_db(1e4, spreading=spreading, transition_range_m=transition,
                                 absorption_db_per_km=absorption)
    assert tl == pytest.approx(tl_db, abs=1e-12)


def test_thorp_and_francois_garrison():
    assert np.round(rr.thorp_db_per_km([1e3, 10e3, 30e3]), 4).tolist() == [0.0693, 1.1898, 8.3032]
    assert rr.thorp([1e3, 1e6]).fitted.tolist() == [True, False]
    fg = rr.francois_garrison(10e3)
    assert fg.fitted is True and fg.db_per_km == rr.francois_garrison_db_per_km(10e3)
    # Warm water lies outside its fit; the value still comes.
    warm = rr.francois_garrison(10e3, temperature_c=[10, 30])
    assert warm.fitted.tolist() == [True, False] and np.isfinite(warm.db_per_km).all()
    # Absorption grows with frequency, over the fit.
    assert np.all(np.diff(rr.francois_garrison_db_per_km([1e3, 1e4, 1e5, 1e6])) > 0)


# Passive, NL − DI 50: SE = SL − 50 − DT − 20·log10 r on a lossless path.
@pytest.mark.parametrize(
    "source_level_db, dt_db, range_m",
    [(200, 30, 1e6), (200, 90, 1e3), (140, 89.9, 10 ** (0.1 / 20))],
    ids=["1000-km", "1-km", "near-1-m"],
)
def test_sonar_detection_range(source_level_db, dt_db, range_m):
    found = rr.sonar_detection_range_m(source_level_db, 75, 25, dt_db=dt_db)
    assert found == pytest.approx(range_m, rel=1e-9)


def test_sonar_range_lies_where_tl_is_the_figure_of_merit():
    sonar = dict(source_level_db=220, noise_level_db=70, directivity_db=20,
                 target_strength_db=10)
    path = dict(spreading="practical", transition_range_m=200, absorption_db_per_km=1.2)
    fom = rr.sonar_figure_of_merit_db(**sonar, p_fa=1e-6, p_d=0.9, pulses=4, model=1)
    found = rr.sonar_detection_range_m(**sonar, p_fa=1e-6, p_d=0.9, pulses=4, model=1, **path)
    assert rr.transmission_loss_db(found, **path) == pytest.approx(fom, abs=1e-6)
    dt = roccalc.design.required_snr_db(1e-6, 0.9, 4, 1)
    assert fom == pytest.approx((220 + 10 - (70 - 20) - dt) / 2, abs=1e-9)
    assert rr.sonar_snr_db(**sonar, range_m=found, **path) == pytest.approx(dt, abs=1e-6)


@pytest.mark.parametrize(
    "call, shape",
    [
        (lambda: rr.radar_snr_db(10e9, 1e6, 1e-5, 20, 1, 3e4), None),
        (lambda: rr.radar_snr_db(10e9, 1e6, 1e-5, 20, [[0.1], [1]], [1e4, 2e4, 3e4]), (2, 3)),
        (lambda: rr.radar_range_m(10e9, 1e6, 1e-5, 20, 1, p_fa=1e-6, p_d=[[0.5], [0.9]],
                                  pulses=[1, 10]), (2, 2)),
        (lambda: rr.radar_power_w(10e9, 1e-5, 20, 1, np.ones((2, 1, 3)) * 1e4, snr_db=[[6], [13]]),
         (2, 2, 3)),
        (lambda: rr.transmission_loss_db([[1e3], [1e4]], absorption_db_per_km=[0, 1, 2]), (2, 3)),
        (lambda: rr.thorp_db_per_km(np.full((4, 1), 1e4)), (4, 1)),
        (lambda: rr.francois_garrison(1e4, depth_m=[0, 1000]).fitted, (2,)),
        (lambda: rr.sonar_snr_db([200, 210], 75, 25, range_m=[[1e3], [1e4]]), (2, 2)),
        (lambda: rr.sonar_detection_range_m(200, 75, 25, dt_db=[[10], [20]],
                                            absorption_db_per_km=[0.1, 1, 10]), (2, 3)),
        (lambda: rr.sonar_figure_of_merit_db(200, 75, [10, 20, 30], dt_db=10), (3,)),
    ],
)
def test_broadcasting(call, shape):
    result = call()
    if shape is None:
        assert isinstance(result, float)
    else:
        assert result.shape == shape


# The engine's words, with the argument's name; a NaN in the refused place
# only, under errors="nan".
@pytest.mark.parametrize(
    "call, says",
    [
        (lambda e: rr.radar_snr_db(10e9, [1e6, 0], 1e-5, 20, 1, 3e4, errors=e),
         "power_w: peak power must be from 1e-09 W to 1e+12 W (element 1)"),
        (lambda e: rr.transmission_loss_db(1e4, absorption_db_per_km=[1, -0.5], errors=e),
         "absorption_db_per_km: absorption α must be from 0 dB/km to 10000 dB/km (element 1)"),
        (lambda e: rr.sonar_detection_range_m(200, 75, 25, dt_db=10,
                                              absorption_db_per_km=[1, -1], errors=e),
         "absorption_db_per_km: absorption α must be from 0 dB/km"),
        (lambda e: rr.thorp_db_per_km([1e4, 0], errors=e), "frequency_hz: frequency must be from 1 Hz"),
        (lambda e: rr.francois_garrison_db_per_km(1e4, ph=[8, 10], errors=e), "ph: pH must be from 6"),
        (lambda e: rr.radar_range_m(**RADAR, noise_figure_db=[3, 0], antenna_temp_k=0,
                                    snr_db=6, errors=e),
         "noise_figure_db, antenna_temp_k: system temperature Ts must be from 0.001 K"),
        (lambda e: rr.radar_range_m(**RADAR, p_fa=0.01, p_d=[0.9, 0.005], errors=e),
         "p_d must be above p_fa (0.01), not 0.005 (element 1)"),
        (lambda e: rr.radar_range_m(**RADAR, p_fa=0.01, p_d=[0.9, 90], errors=e),
         "p_d must be a probability in (0, 1), not 90.0: it looks like a percent"),
        (lambda e: rr.radar_range_m(**RADAR, p_fa=1e-12, p_d=[0.9, 0.999999999], model=1,
                                    errors=e),
         "p_fa, p_d: the S/N per pulse needed lies above 60 dB"),
        (lambda e: rr.sonar_detection_range_m(140, 75, 25, dt_db=[89.9, 90.1], errors=e),
         "the signal excess is below 0 even at 1 m: no detection range (element 1)"),
        (lambda e: rr.sonar_detection_range_m(200, 75, 25, dt_db=[30, -10], errors=e),
         "the signal excess is still 0 or more at 10⁷ m"),
        (lambda e: rr.sonar_snr_db(130, 45, 25, target_strength_db=25, range_m=[1e3, 10],
                                   spreading="practical", transition_range_m=50, errors=e),
         "transition_range_m: transition range r₀ must not lie beyond the range, 10 m"),
        (lambda e: rr.sonar_snr_db(200, 75, 25, tl_db=[140, np.inf], errors=e),
         "tl_db must be finite, not inf (element 1)"),
    ],
)
def test_refusals_raise_or_give_nan(call, says):
    with pytest.raises(ValueError, match=re.escape(says)):
        call("raise")
    answer = call("nan")
    assert np.isfinite(answer[0]) and np.isnan(answer[1])


def test_refusal_order_and_first_row_as_the_engine():
    # The radar's own inputs are refused before the design behind its S/N.
    with pytest.raises(ValueError, match="^power_w: "):
        rr.radar_range_m(**{**RADAR, "power_w": 0}, p_fa=0.01, p_d=0.5)
    # The first refused row of a long array is named, whichever thread met it.
    power = np.full(50_000, 1e6)
    power[[31_000, 7_000, 45_000]] = -1
    with pytest.raises(ValueError, match=r"\(element 7000\)$"):
        rr.radar_snr_db(10e9, power, 1e-5, 20, 1, 3e4)
    out = rr.radar_snr_db(10e9, power, 1e-5, 20, 1, 3e4, errors="nan")
    assert np.isnan(out).sum() == 3


@pytest.mark.parametrize(
    "call",
    [
        lambda: rr.radar_range_m(**RADAR),
        lambda: rr.radar_range_m(**RADAR, snr_db=6, p_fa=0.01, p_d=0.9),
        lambda: rr.radar_range_m(**RADAR, p_fa=0.01),
        lambda: rr.radar_range_m(**RADAR, snr_db=6, pulses=10),
        lambda: rr.radar_snr_db(**RADAR, range_m=1e4, noise_temp_k=290, noise_figure_db=3),
        lambda: rr.transmission_loss_db(1e3, spreading="practical"),
        lambda: rr.transmission_loss_db(1e3, transition_range_m=100),
        lambda: rr.sonar_snr_db(200, 75, 25),
        lambda: rr.sonar_snr_db(200, 75, 25, tl_db=60, range_m=1e3),
        lambda: rr.sonar_snr_db(200, 75, 25, tl_db=60, absorption_db_per_km=1),
        lambda: rr.sonar_snr_db(200, tl_db=60),
        lambda: rr.sonar_snr_db(200, reverberation_level_db=80, tl_db=60),
        lambda: rr.sonar_snr_db(200, 75, target_strength_db=10, reverberation_level_db=80, tl_db=60),
        lambda: rr.sonar_detection_range_m(200, 75, 25),
    ],
)
def test_arguments_that_contradict_or_lack(call):
    with pytest.raises(TypeError):
        call()


@pytest.mark.parametrize(
    "call",
    [
        lambda: rr.transmission_loss_db(1e3, spreading="conical"),
        lambda: rr.radar_range_m(**RADAR, p_fa=0.01, p_d=0.9, model=7),
        lambda: rr.thorp_db_per_km(1e4, errors="ignore"),
    ],
)
def test_unknown_words_are_value_errors(call):
    with pytest.raises(ValueError):
        call()


# "From the design" is the design's whole chain, as the command line's
# `design` answers it: the range is the one at the chain's S/N, to the bit.
def test_the_design_goes_through_its_chain(cli):
    import json
    import subprocess
    flags = ["--pfa", "1e-4", "--pd", "90", "--pulses", "10", "--model", "1", "--cfar", "ca",
             "--cells", "16", "--scans", "2", "--json"]
    designed = json.loads(subprocess.run([cli, "design", *flags], capture_output=True, text=True,
                                         check=True).stdout)
    assert abs(designed["snr_db"] - 8.303405723059717) < 1e-9
    radar = dict(frequency_hz=10e9, power_w=1e6, pulse_width_s=10e-6, gain_db=20, rcs_m2=1,
                 noise_temp_k=290)
    chain = rr.Chain(cfar="ca", cells=16, scans=2)
    through = rr.radar_range_m(**radar, p_fa=1e-6, p_d=0.9, pulses=10, model=1, chain=chain)
    assert through == rr.radar_range_m(**radar, snr_db=designed["snr_db"])
    ranged = json.loads(subprocess.run(
        [cli, "range", "radar", "--frequency", "10e9", "--power", "1e6", "--pulse-width", "10e-6",
         "--gain", "20", "--rcs", "1", "--noise-temp", "290", *flags],
        capture_output=True, text=True, check=True).stdout)
    assert ranged["range_m"] == through
    sonar = dict(source_level_db=200, noise_level_db=75, directivity_db=25,
                 absorption_db_per_km=1)
    assert (rr.sonar_detection_range_m(**sonar, p_fa=1e-6, p_d=0.9, pulses=10, model=1,
                                       chain=chain)
            == rr.sonar_detection_range_m(**sonar, dt_db=designed["snr_db"]))


@pytest.mark.parametrize(
    "chain, model, error, says",
    [
        (rr.Chain(cfar="xx"), 1, ValueError, "cfar must be one of"),
        (rr.Chain(cfar="go", cells=15), 1, ValueError, "an even number"),
        (rr.Chain(cfar="ca", rank=3), 1, TypeError, "rank goes with cfar='os' only"),
        (rr.Chain(cells=8), 1, TypeError, "cells and rank go with cfar"),
        (rr.Chain(m_of_n=(4, 3)), 1, ValueError, "M of m_of_n must be a whole number from 1 to 3"),
        (rr.Chain(scans=True), 1, ValueError, "scans must be a whole number"),
        (rr.Chain(cfar="ca"), "coherent", ValueError, "not the coherent one"),
    ],
)
def test_a_chain_that_cannot_be_is_refused_in_words(chain, model, error, says):
    with pytest.raises(error, match=re.escape(says)):
        rr.radar_range_m(10e9, 1e6, 10e-6, 20, 1, noise_temp_k=290, p_fa=1e-6, p_d=0.9,
                         model=model, chain=chain)


def test_the_chain_goes_with_the_design():
    with pytest.raises(TypeError, match="the chain go with p_fa and p_d"):
        rr.radar_range_m(10e9, 1e6, 10e-6, 20, 1, noise_temp_k=290, snr_db=6,
                         chain=rr.Chain(scans=2))
