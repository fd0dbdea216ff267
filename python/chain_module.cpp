// The detection chain for Python: the CFAR, the M-of-N rule, scans, the
// false-alarm time and Peebles' gain, row by row. The package
// (roccalc/design.py) broadcasts and words the refusals; here every array
// is 1-D float64 of one length, the GIL released, and a row outside the
// domain answers NaN, so that a caller of the core itself never sends the
// engine a window of 0 cells or a rank beyond it.
#include "python/chain_module.h"

#include <pybind11/numpy.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "chain/binary_integration.h"
#include "chain/cfar.h"
#include "chain/chain_basics.h"
#include "design/design_fields.h"
#include "design/model.h"
#include "python/array_rows.h"
#include "python/parallel_rows.h"

namespace py = pybind11;

namespace roccalc::python {
namespace {

// Every row outside its domain, and every engine answer of none, becomes this quiet NaN rather
// than an exception, so one bad row never fails the whole array.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr int kMostCells = 1024;  // as the command line takes them
// The upper bound on N in the M-of-N rule, checked by ruleIn.
constexpr int kMostDwells = 1000000;

// The interval is open, so 0 and 1 are refused. NaN is refused too, because it fails both
// comparisons.
bool probability(double p) {
    return p > 0 && p < 1;
}

// This is checked before any cast to int, so a cast never sees NaN, an infinity or a fraction. For
// example, 3.0 passes and 3.5 fails.
bool whole(double x, double lowest, double highest) {
    return x >= lowest && x <= highest && x == std::floor(x);
}

// The bounds come from the Pulses row of design::inputRow, so this check moves with that row's
// lowest and highest.
bool pulsesIn(double n) {
    const design::DesignInputRow& row = design::inputRow(design::DesignInput::Pulses);
    return whole(n, row.lowest, row.highest);
}

// The S/N in dB need not be whole; only its range is checked.
bool snrDbIn(double s) {
    const design::DesignInputRow& row = design::inputRow(design::DesignInput::SignalToNoise);
    return s >= row.lowest && s <= row.highest;
}

// Codes as roccalc/design.py gives them: ca, go, so, os.
chain::CfarKind kindAt(int code) {
    // An unknown code raises ValueError instead of giving NaN, because the kind applies to the
    // whole call rather than to one row.
    switch (code) {
        case 0:
            return chain::CfarKind::CellAveraging;
        case 1:
            return chain::CfarKind::GreatestOf;
        case 2:
            return chain::CfarKind::SmallestOf;
        case 3:
            return chain::CfarKind::OrderedStatistic;
    }
    throw py::value_error("kind: 0 ca, 1 go, 2 so, 3 os");
}

// The window must be a whole number of 1 to kMostCells cells, and even for greatest-of and
// smallest-of, which split it into halves. Only ordered-statistic reads the rank, which must be
// whole and within 1..cells: with 16 cells, rank 12 passes and rank 17 gives none. Other kinds
// keep rank 0 and ignore the rank array.
std::optional<chain::Cfar> cfarOf(chain::CfarKind kind, double cells, double rank) {
    if (!whole(cells, 1, kMostCells)) {
        return std::nullopt;
    }
    const bool halves = kind == chain::CfarKind::GreatestOf || kind == chain::CfarKind::SmallestOf;
    if (halves && static_cast<int>(cells) % 2 != 0) {
        return std::nullopt;
    }
    chain::Cfar cfar{kind, static_cast<int>(cells), 0};
    if (kind == chain::CfarKind::OrderedStatistic) {
        if (!whole(rank, 1, cells)) {
            return std::nullopt;
        }
        cfar.rank = static_cast<int>(rank);
    }
    return cfar;
}

// A square-law model: the CFAR's noise estimate is of powers.
std::optional<design::Model> squareLawAt(double code) {
    // Both a code that modelAt rejects and a model whose row names another detector give none.
    const std::optional<design::Model> model = design::modelAt(code);
    if (!model || design::modelRow(*model).detector != design::Detector::SquareLaw) {
        return std::nullopt;
    }
    return model;
}

// M and N of the rule, 1 ≤ M ≤ N.
bool ruleIn(double m, double n) {
    // For example, M 3 of N 5 passes, while M 6 of N 5 or a fractional M fails.
    return whole(n, 1, kMostDwells) && whole(m, 1, n);
}

// The required S/N or the loss: (cfar, model, p(FA), p(D), N) → dB.
template <class F>
Doubles cfarDesignRows(int kindCode, const Doubles& pfa, const Doubles& pd, const Doubles& cells,
                       const Doubles& rank, const Doubles& pulses, const Doubles& model, F f) {
    // The kind is read once, before any row is mapped, so a bad code raises before the GIL is
    // released.
    const chain::CfarKind kind = kindAt(kindCode);
    // A split threshold of only 2 rows, because each of these rows is a costly search.
    return mapRows<6>(2, {&pfa, &pd, &cells, &rank, &pulses, &model},
                      [kind, f](double a, double b, double c, double k, double n, double code) {
                          const std::optional<chain::Cfar> cfar = cfarOf(kind, c, k);
                          const std::optional<design::Model> m = squareLawAt(code);
                          // p(D) must exceed p(FA) and stay below 1, the same rule designIn
                          // applies to the other design entries.
                          if (!cfar || !m || !probability(a) || !(b > a && b < 1) || !pulsesIn(n)) {
                              return kNan;
                          }
                          // A none from the engine, for a search that found nothing, also becomes
                          // NaN.
                          return f(*cfar, *m, a, b, static_cast<int>(n)).value_or(kNan);
                      });
}

// The inverse and M-of-N questions: (model, a, b, c, d) → a value, or NaN
// outside the domain that `inside` tells.
template <class Inside, class F>
Doubles modelRows(const Doubles& a, const Doubles& b, const Doubles& c, const Doubles& d,
                  const Doubles& model, Inside inside, F f) {
    // Entries that need fewer than four values pass one array twice to fill the slots, and their
    // lambdas ignore the extra argument.
    return mapRows<5>(2, {&a, &b, &c, &d, &model},
                      [inside, f](double x, double y, double z, double w, double code) {
                          // The model code is checked first, so an unknown code gives NaN whatever
                          // the other values are.
                          const std::optional<design::Model> mm = design::modelAt(code);
                          if (!mm || !inside(x, y, z, w)) {
                              return kNan;
                          }
                          return f(*mm, x, y, z, w);
                      });
}

// p(FA) and p(D) as a design takes them: probabilities, p(D) above p(FA).
bool designIn(double pfa, double pd) {
    return probability(pfa) && pd > pfa && pd < 1;
}

constexpr int kMostOptimumDwells = 1000;  // each M a search of its own

// An M-of-N loss row by row (p(FA), p(D), M, N, pulses, model code): each
// loss refuses the same domains, NaN outside them.
template <typename Loss>
auto binaryLossRows(Loss loss) {
    // Returns a function object that m.def registers directly, so both binary losses share one
    // domain check. loss is called with the model, p(FA), p(D), M, N and pulses, and its optional
    // answer falls back to NaN.
    return [loss](const Doubles& pfa, const Doubles& pd, const Doubles& mm, const Doubles& n,
                  const Doubles& pulses, const Doubles& model) {
        return mapRows<6>(
            2, {&pfa, &pd, &mm, &n, &pulses, &model},
            [loss](double a, double b, double k, double dwells, double p, double code) {
                const std::optional<design::Model> md = design::modelAt(code);
                if (!md || !designIn(a, b) || !ruleIn(k, dwells) || !pulsesIn(p)) {
                    return kNan;
                }
                return loss(*md, a, b, static_cast<int>(k), static_cast<int>(dwells),
                            static_cast<int>(p))
                    .value_or(kNan);
            });
    };
}

void addInverses(py::module_& m) {
    // Uses the same domain and row layout as binaryLossRows, but answers the required S/N in dB.
    m.def("chain_m_of_n_required_snr_db", [](const Doubles& pfa, const Doubles& pd,
                                             const Doubles& mm, const Doubles& n,
                                             const Doubles& pulses, const Doubles& model) {
        return mapRows<6>(2, {&pfa, &pd, &mm, &n, &pulses, &model},
                          [](double a, double b, double k, double dwells, double p, double code) {
                              const std::optional<design::Model> md = design::modelAt(code);
                              if (!md || !designIn(a, b) || !ruleIn(k, dwells) || !pulsesIn(p)) {
                                  return kNan;
                              }
                              return chain::mOfNRequiredSnrDb(*md, a, b, static_cast<int>(k),
                                                              static_cast<int>(dwells),
                                                              static_cast<int>(p))
                                  .value_or(kNan);
                          });
    });
    m.def("chain_binary_loss_db", binaryLossRows(&chain::binaryIntegrationLossDb));
    m.def("chain_binary_looks_loss_db", binaryLossRows(&chain::binaryLooksLossDb));
    // The optimum M is cast to double so it fits the float64 output. N is capped at
    // kMostOptimumDwells here instead of kMostDwells.
    m.def("chain_optimum_m", [](const Doubles& pfa, const Doubles& pd, const Doubles& n,
                                const Doubles& pulses, const Doubles& model) {
        return modelRows(
            pfa, pd, n, pulses, model,
            [](double a, double b, double dwells, double p) {
                return designIn(a, b) && whole(dwells, 1, kMostOptimumDwells) && pulsesIn(p);
            },
            [](design::Model md, double a, double b, double dwells, double p) {
                return static_cast<double>(
                    chain::optimumM(md, a, b, static_cast<int>(dwells), static_cast<int>(p)));
            });
    });
    m.def("chain_false_alarm_for",
          [](const Doubles& snrDb, const Doubles& pd, const Doubles& pulses, const Doubles& model) {
              // Pulses fill both of the last two slots; the second copy is ignored by both
              // lambdas.
              return modelRows(
                  snrDb, pd, pulses, pulses, model,
                  [](double s, double b, double p, double) {
                      // Only p(D) is checked as a probability here, since p(FA) is the answer.
                      return snrDbIn(s) && probability(b) && pulsesIn(p);
                  },
                  [](design::Model md, double s, double b, double p, double) {
                      return chain::falseAlarmFor(md, s, b, static_cast<int>(p)).value_or(kNan);
                  });
          });
    m.def("chain_smallest_pulses",
          [](const Doubles& pfa, const Doubles& pd, const Doubles& snrDb, const Doubles& model) {
              // The S/N fills both of the last two slots. A none from smallestPulses becomes NaN.
              return modelRows(
                  pfa, pd, snrDb, snrDb, model,
                  [](double a, double b, double s, double) { return designIn(a, b) && snrDbIn(s); },
                  [](design::Model md, double a, double b, double s, double) {
                      const std::optional<int> n = chain::smallestPulses(md, a, b, s);
                      return n ? static_cast<double>(*n) : kNan;
                  });
          });
    m.def("chain_coherent_then_noncoherent_snr_db",
          [](const Doubles& pfa, const Doubles& pd, const Doubles& coherent,
             const Doubles& noncoherent, const Doubles& model) {
              return modelRows(
                  pfa, pd, coherent, noncoherent, model,
                  [](double a, double b, double c, double n) {
                      // Both the coherent and the noncoherent counts must be valid pulse counts.
                      return designIn(a, b) && pulsesIn(c) && pulsesIn(n);
                  },
                  [](design::Model md, double a, double b, double c, double n) {
                      return chain::coherentThenNoncoherentSnrDb(md, a, b, static_cast<int>(c),
                                                                 static_cast<int>(n))
                          .value_or(kNan);
                  });
          });
}

}  // namespace

void addChain(py::module_& m) {
    addInverses(m);
    constexpr std::size_t kFormula = 20000;  // rows: below, one thread is quicker
    m.def("chain_m_of_n", [](const Doubles& p, const Doubles& mm, const Doubles& n) {
        // Splits above 2000 rows (kFormula / 10), a threshold ten times lower than the plainest
        // formulas below use.
        return mapRows<3>(kFormula / 10, {&p, &mm, &n}, [](double q, double a, double b) {
            return probability(q) && ruleIn(a, b)
                       ? chain::mOfN(q, static_cast<int>(a), static_cast<int>(b))
                       : kNan;
        });
    });
    m.def("chain_single_dwell", [](const Doubles& p, const Doubles& mm, const Doubles& n) {
        return mapRows<3>(kFormula / 10, {&p, &mm, &n}, [](double q, double a, double b) {
            // Takes the same domain as chain_m_of_n: q in (0, 1) and 1 ≤ M ≤ N.
            return probability(q) && ruleIn(a, b)
                       ? chain::singleDwellFor(q, static_cast<int>(a), static_cast<int>(b))
                       : kNan;
        });
    });
    // Takes no model, since the multiplier depends only on the CFAR, p(FA) and pulses.
    m.def("chain_cfar_multiplier", [](int kindCode, const Doubles& pfa, const Doubles& cells,
                                      const Doubles& rank, const Doubles& pulses) {
        const chain::CfarKind kind = kindAt(kindCode);
        return mapRows<4>(
            50, {&pfa, &cells, &rank, &pulses}, [kind](double a, double c, double k, double n) {
                const std::optional<chain::Cfar> cfar = cfarOf(kind, c, k);
                return cfar && probability(a) && pulsesIn(n)
                           ? chain::cfarMultiplier(*cfar, a, static_cast<int>(n)).value_or(kNan)
                           : kNan;
            });
    });
    m.def("chain_cfar_false_alarm", [](int kindCode, const Doubles& alpha, const Doubles& cells,
                                       const Doubles& rank, const Doubles& pulses) {
        const chain::CfarKind kind = kindAt(kindCode);
        return mapRows<4>(200, {&alpha, &cells, &rank, &pulses},
                          [kind](double a, double c, double k, double n) {
                              const std::optional<chain::Cfar> cfar = cfarOf(kind, c, k);
                              // Here alpha is the multiplier, not a probability, so it need only
                              // be positive and finite.
                              return cfar && a > 0 && std::isfinite(a) && pulsesIn(n)
                                         ? chain::cfarFalseAlarm(*cfar, a, static_cast<int>(n))
                                         : kNan;
                          });
    });
    m.def("chain_cfar_detection", [](int kindCode, const Doubles& alpha, const Doubles& snrDb,
                                     const Doubles& cells, const Doubles& rank,
                                     const Doubles& pulses, const Doubles& model) {
        const chain::CfarKind kind = kindAt(kindCode);
        return mapRows<6>(
            200, {&alpha, &snrDb, &cells, &rank, &pulses, &model},
            [kind](double a, double s, double c, double k, double n, double code) {
                const std::optional<chain::Cfar> cfar = cfarOf(kind, c, k);
                const std::optional<design::Model> mm = squareLawAt(code);
                // A square-law model is required, and alpha, the S/N and pulses are all checked
                // before the engine is called.
                if (!cfar || !mm || !(a > 0 && std::isfinite(a)) || !snrDbIn(s) || !pulsesIn(n)) {
                    return kNan;
                }
                // The S/N arrives in dB and is turned into a power ratio: 13 dB gives about 19.95.
                return chain::cfarDetection(*cfar, a, *mm, std::pow(10.0, s / 10),
                                            static_cast<int>(n));
            });
    });
    m.def("chain_cfar_required_snr_db", [](int kindCode, const Doubles& pfa, const Doubles& pd,
                                           const Doubles& cells, const Doubles& rank,
                                           const Doubles& pulses, const Doubles& model) {
        // Both design questions share cfarDesignRows and differ only in the engine function they
        // call.
        return cfarDesignRows(kindCode, pfa, pd, cells, rank, pulses, model,
                              [](const chain::Cfar& cfar, design::Model mm, double a, double b,
                                 int n) { return chain::cfarRequiredSnrDb(cfar, mm, a, b, n); });
    });
    m.def("chain_cfar_loss_db", [](int kindCode, const Doubles& pfa, const Doubles& pd,
                                   const Doubles& cells, const Doubles& rank, const Doubles& pulses,
                                   const Doubles& model) {
        return cfarDesignRows(kindCode, pfa, pd, cells, rank, pulses, model,
                              [](const chain::Cfar& cfar, design::Model mm, double a, double b,
                                 int n) { return chain::cfarLossDb(cfar, mm, a, b, n); });
    });
    // Rows of scans (2-D, C order): each row's 1 − Π(1 − p).
    m.def("chain_cumulative_detection", [](const Doubles& perScan) {
        // Only this entry takes a 2-D array, so it checks the shape itself instead of going
        // through commonLength.
        if (perScan.ndim() != 2) {
            throw py::value_error("a 2-D array of rows of scans is expected");
        }
        const auto rows = static_cast<std::size_t>(perScan.shape(0));
        const auto scans = static_cast<std::size_t>(perScan.shape(1));
        Doubles out(static_cast<py::ssize_t>(rows));
        // Doubles forces C order, so scan k of row i lies at i * scans + k.
        const double* in = perScan.data();
        double* result = out.mutable_data();
        {
            py::gil_scoped_release unlocked;
            forRows(rows, kFormula, [&](std::size_t begin, std::size_t end) {
                // Each block of rows gets its own buffer, so threads never share one.
                std::vector<double> row(scans);
                for (std::size_t i = begin; i < end; ++i) {
                    bool inside = true;
                    for (std::size_t k = 0; k < scans; ++k) {
                        row[k] = in[i * scans + k];
                        // One scan outside (0, 1) makes the whole row NaN; for example, a row of
                        // 0.5 and 1.0 gives NaN. A row with zero scans stays inside.
                        inside = inside && probability(row[k]);
                    }
                    result[i] = inside ? chain::cumulativeDetection(row) : kNan;
                }
            });
        }
        return out;
    });
    m.def("chain_false_alarm_time", [](const Doubles& pfa, const Doubles& band) {
        return mapRows<2>(kFormula, {&pfa, &band}, [](double a, double b) {
            // The bandwidth must be positive and finite.
            return probability(a) && b > 0 && std::isfinite(b) ? chain::falseAlarmTime(a, b) : kNan;
        });
    });
    // A probability only where T·B exceeds 1 decision.
    m.def("chain_false_alarm_of_time", [](const Doubles& seconds, const Doubles& band) {
        return mapRows<2>(kFormula, {&seconds, &band}, [](double t, double b) {
            // The product is checked for finiteness too, since two finite factors such as 1e200
            // and 1e200 overflow to infinity.
            return t > 0 && b > 0 && t * b > 1 && std::isfinite(t * b)
                       ? chain::falseAlarmOfTime(t, b)
                       : kNan;
        });
    });
    m.def("chain_peebles_gain_db",
          [](const Doubles& pfa, const Doubles& pd, const Doubles& pulses) {
              return mapRows<3>(kFormula, {&pfa, &pd, &pulses}, [](double a, double b, double n) {
                  // Unlike the design entries, p(D) here need not exceed p(FA); both need only lie
                  // in (0, 1).
                  return probability(a) && probability(b) && pulsesIn(n)
                             ? chain::peeblesGainDb(a, b, static_cast<int>(n))
                             : kNan;
              });
          });
}

}  // namespace roccalc::python
