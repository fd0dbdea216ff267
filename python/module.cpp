// roccalc's core for Python: the exact theory, the design engine, window
// sessions and batches, on numpy arrays. The Python package (roccalc/)
// broadcasts, checks domains and shapes; here every array call is 1-D,
// contiguous float64 of one length, runs without the GIL and, when long,
// on every core, and stops on Ctrl-C (python/parallel_rows.h). A design
// row outside the design's domain answers NaN here as well, for whoever
// calls the core itself.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "design/design_fields.h"
#include "design/detection_probability.h"
#include "design/estimates.h"
#include "design/miss_probability.h"
#include "design/required_snr.h"
#include "detection/exact_answer.h"
#include "detection/exact_theory.h"
#include "detection/form1_fields.h"
#include "numerics/normal_distribution.h"
#include "python/array_rows.h"
#include "python/chain_module.h"
#include "python/chart_module.h"
#include "python/parallel_rows.h"
#include "python/range_module.h"
#include "python/session_module.h"
#include "runs/batch_row.h"
#include "runs/replay_session.h"

namespace py = pybind11;
using roccalc::python::Doubles;
using roccalc::python::lengthOf;

namespace {

using namespace roccalc;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kSplitAbove = 20000;  // rows: below, one thread is quicker

// The design's domain, from its table of inputs, as design.py checks it
// (NaN is outside: every comparison with it is false). Without it a pulse
// count of −5 would search for ever and a model of −1e18 would answer.
struct DesignDomain {
    const design::DesignInputRow& pfa = design::inputRow(design::DesignInput::FalseAlarm);
    const design::DesignInputRow& pd = design::inputRow(design::DesignInput::Detection);
    const design::DesignInputRow& snrDb = design::inputRow(design::DesignInput::SignalToNoise);
    const design::DesignInputRow& pulses = design::inputRow(design::DesignInput::Pulses);

    // In probabilities: the table's bounds are the window's percent.
    bool falseAlarmIn(double a) const { return a >= pfa.lowest / 100 && a <= pfa.highest / 100; }
    // p(D) above p(FA), as a design needs.
    bool detectionIn(double a, double b) const { return b > a && b <= pd.highest / 100; }
    bool snrDbIn(double s) const { return s >= snrDb.lowest && s <= snrDb.highest; }
    bool pulsesIn(double n) const {
        return n >= pulses.lowest && n <= pulses.highest && n == std::floor(n);
    }
};

// A model as the package codes it: its index in design::kModels (0
// coherent, then Swerling 0 …); none for any other number.
std::optional<design::Model> modelAt(double code) {
    return design::modelAt(code);
}

// out[i] = f(curve, x[i]) on the design curve of row i's p(FA), N and
// model: kept from row to row while those repeat (a study's usual array),
// so that T is found once; the same bits as a fresh curve. NaN where the
// row lies outside the domain, `xIn(pfa, x)` telling for x.
template <class XIn, class F>
Doubles mapCurveRows(const Doubles& pfa, const Doubles& x, const Doubles& pulses,
                     const Doubles& model, XIn xIn, F f) {
    const std::size_t n = lengthOf({&pfa, &x, &pulses, &model});
    Doubles out(static_cast<py::ssize_t>(n));
    const double* a = pfa.data();
    const double* v = x.data();
    const double* p = pulses.data();
    const double* k = model.data();
    double* result = out.mutable_data();
    const DesignDomain domain;
    py::gil_scoped_release unlocked;
    python::forRows(n, kSplitAbove / 20, [&](std::size_t begin, std::size_t end) {
        std::optional<design::DetectionCurve> curve;
        for (std::size_t i = begin; i < end; ++i) {
            const std::optional<design::Model> known = modelAt(k[i]);
            if (!known || !domain.falseAlarmIn(a[i]) || !domain.pulsesIn(p[i]) ||
                !xIn(a[i], v[i])) {
                result[i] = kNan;
                continue;
            }
            const design::Model m = *known;
            const int pulsesHere = static_cast<int>(p[i]);
            if (!curve || curve->model() != m || curve->falseAlarm() != a[i] ||
                curve->pulses() != pulsesHere) {
                curve.emplace(m, a[i], pulsesHere);
            }
            result[i] = f(*curve, v[i]);
        }
    });
    return out;
}

// A number as a box's text: its shortest fixed form ("0.0001", "90"), as a
// user types it; NaN: the box not given.
void appendBoxText(std::string& text, double value) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    text.assign(buffer, result.ptr);
}

// Captions as a numpy array of fixed-width unicode ('<U…', as wide as the
// widest), from fixed cells of ASCII: no Python object per caption.
constexpr std::size_t kCaptionCell = 24;  // a caption is at most 18 characters

py::array unicodeArray(const std::vector<char>& cells, std::size_t n) {
    std::size_t width = 1;
    for (std::size_t i = 0; i < n; ++i) {
        width = std::max(width, std::strlen(&cells[i * kCaptionCell]));
    }
    py::array array(py::dtype("<U" + std::to_string(width)),
                    std::vector<py::ssize_t>{static_cast<py::ssize_t>(n)});
    auto* out = static_cast<char32_t*>(array.mutable_data());
    for (std::size_t i = 0; i < n; ++i) {
        const char* cell = &cells[i * kCaptionCell];
        for (std::size_t k = 0; k < width; ++k) {
            out[i * width + k] = static_cast<unsigned char>(cell[k]);
            if (cell[k] == '\0') {
                std::fill(out + i * width + k, out + (i + 1) * width, U'\0');
                break;
            }
        }
    }
    return array;
}

// Statuses as an array of Python strings, each distinct text one object
// shared by its rows (a batch has few of them).
py::array statusArray(const std::vector<std::string>& status) {
    py::array array(py::dtype("O"),
                    std::vector<py::ssize_t>{static_cast<py::ssize_t>(status.size())});
    std::unordered_map<std::string, py::str> shared;
    auto** out = static_cast<PyObject**>(array.mutable_data());
    for (std::size_t i = 0; i < status.size(); ++i) {
        auto found = shared.find(status[i]);
        if (found == shared.end()) {
            found = shared.emplace(status[i], py::str(status[i])).first;
        }
        Py_XDECREF(out[i]);  // numpy filled the cells with None
        out[i] = found->second.inc_ref().ptr();
    }
    return array;
}

py::dict batch(const Doubles& pfa, const Doubles& pd, const Doubles& d, const Doubles& band,
               const Doubles& rc) {
    const std::size_t n = lengthOf({&pfa, &pd, &d, &band, &rc});
    const std::array<const double*, 5> in{pfa.data(), pd.data(), d.data(), band.data(), rc.data()};
    constexpr std::array<TextBox, 5> boxes{TextBox::FalseAlarmSet, TextBox::DetectionSet,
                                           TextBox::SetIndex, TextBox::Bandwidth, TextBox::RcTime};
    constexpr std::size_t results = kResultLabelFields.size();
    // Written in place by the rows: the numpy arrays, and caption cells.
    std::vector<Doubles> values;
    std::vector<Doubles> exact;
    std::array<double*, results> valueData{};
    std::array<double*, results> exactData{};
    for (std::size_t s = 0; s < results; ++s) {
        values.emplace_back(static_cast<py::ssize_t>(n));
        exact.emplace_back(static_cast<py::ssize_t>(n));
        valueData[s] = values.back().mutable_data();
        exactData[s] = exact.back().mutable_data();
    }
    std::vector<std::vector<char>> captions(results, std::vector<char>(n * kCaptionCell));
    std::vector<std::string> status(n);
    {
        py::gil_scoped_release unlocked;
        python::forRows(n, kSplitAbove / 4, [&](std::size_t begin, std::size_t end) {
            runs::BatchRow row(".", nullptr, false, text::english());
            std::vector<std::string> fields;
            std::vector<TextBox> given;
            std::string text;
            for (std::size_t i = begin; i < end; ++i) {
                fields.clear();
                given.clear();
                for (std::size_t k = 0; k < boxes.size(); ++k) {
                    if (!std::isnan(in[k][i])) {
                        appendBoxText(text, in[k][i]);
                        fields.push_back(text);
                        given.push_back(boxes[k]);
                    }
                }
                row.run(fields, given);
                const runs::SessionNumbers numbers = row.numbers();
                const ExactValues exactValues = row.exact();
                for (const ResultLabelField& result : kResultLabelFields) {
                    const std::size_t s = slot(result.label);
                    const std::optional<double> value = numbers.values[s];
                    valueData[s][i] = value.value_or(kNan);
                    // An exact value only beside a value, as --numbers writes.
                    exactData[s][i] =
                        value ? exactValueOf(exactValues, result.label).value_or(kNan) : kNan;
                    std::string_view caption = row.caption(result.label);
                    const std::size_t first = caption.find_first_not_of(' ');
                    caption = first == std::string_view::npos ? std::string_view()
                                                              : caption.substr(first);
                    caption = caption.substr(0, kCaptionCell - 1);
                    char* cell = &captions[s][i * kCaptionCell];
                    std::copy(caption.begin(), caption.end(), cell);
                    cell[caption.size()] = '\0';
                }
                status[i] = numbers.status;
            }
        });
    }
    py::dict valueColumns, exactColumns, captionColumns;
    for (const ResultLabelField& result : kResultLabelFields) {
        const std::size_t s = slot(result.label);
        const py::str column(std::string(result.column));
        valueColumns[column] = values[s];
        captionColumns[column] = unicodeArray(captions[s], n);
        exactColumns[py::str(std::string(result.exactColumn))] = exact[s];
    }
    py::dict answer;
    answer["values"] = valueColumns;
    answer["captions"] = captionColumns;
    answer["status"] = statusArray(status);
    answer["exact"] = exactColumns;
    return answer;
}

// An action as words can quote it: its line breaks as \n and \r.
std::string quoted(std::string_view action) {
    std::string text;
    for (const char c : action) {
        text += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    }
    return text;
}

// The window's JSON after each command of a session as the replay writes
// it, or after the last only (`steps` false: a long session keeps one).
// An action is a line of a replay: one with a line break is refused, as
// neither a comment may hide a command nor a box hold a text that a replay
// file cannot.
std::vector<std::string> replay(const std::vector<std::string>& lines, const std::string& separator,
                                bool steps) {
    runs::ReplaySession session(separator);
    std::vector<std::string> objects;
    py::gil_scoped_release unlocked;
    python::SignalWatch watch;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % 64 == 0 && watch.interrupted()) {
            watch.rethrowIfInterrupted();
        }
        if (lines[i].find_first_of("\r\n") != std::string::npos) {
            throw py::value_error(
                "action " + std::to_string(i) +
                ": has a line break, and an action is one line: " + quoted(lines[i]));
        }
        runs::ReplaySession::Step step = session.play(lines[i]);
        if (step.line.kind == runs::ReplayLine::Kind::Bad) {
            throw py::value_error("action " + std::to_string(i) +
                                  ": not a box text (TextN=...), a command (CommandN) or a "
                                  "comment: " +
                                  lines[i]);
        }
        if (step.line.kind == runs::ReplayLine::Kind::Command) {
            if (steps || objects.empty()) {
                objects.push_back(std::move(step.json));
            } else {
                objects.back() = std::move(step.json);
            }
        }
    }
    return objects;
}

}  // namespace

PYBIND11_MODULE(_core, m) {
    m.doc() = "roccalc's C++ core: see the roccalc package";

    m.def("exact_threshold", [](const Doubles& pfa) {
        return python::mapRows<1>(kSplitAbove, {&pfa},
                                  [](double p) { return numerics::normalUpperQuantile(p); });
    });
    m.def("exact_index", [](const Doubles& pfa, const Doubles& pd) {
        return python::mapRows<2>(kSplitAbove, {&pfa, &pd}, [](double a, double b) {
            const double gap = numerics::normalUpperQuantile(a) - numerics::normalUpperQuantile(b);
            return gap * gap;
        });
    });
    // From p(miss): Q⁻¹(p(D)) = −Q⁻¹(p(miss)), without forming 1 − p(miss).
    m.def("exact_index_of_miss", [](const Doubles& pfa, const Doubles& miss) {
        return python::mapRows<2>(kSplitAbove, {&pfa, &miss}, [](double a, double b) {
            const double gap = numerics::normalUpperQuantile(a) + numerics::normalUpperQuantile(b);
            return gap * gap;
        });
    });
    m.def("exact_p_miss", [](const Doubles& pfa, const Doubles& d) {
        return python::mapRows<2>(kSplitAbove, {&pfa, &d}, [](double a, double index) {
            return numerics::normalUpperTail(std::sqrt(index) - numerics::normalUpperQuantile(a));
        });
    });
    m.def("exact_p_d", [](const Doubles& pfa, const Doubles& d) {
        return python::mapRows<2>(kSplitAbove, {&pfa, &d}, [](double a, double index) {
            return numerics::normalUpperTail(numerics::normalUpperQuantile(a) - std::sqrt(index));
        });
    });
    m.def("exact_snr_db", [](const Doubles& d, const Doubles& band, const Doubles& rc) {
        return python::mapRows<3>(kSplitAbove, {&d, &band, &rc},
                                  [](double index, double b, double r) {
                                      return exactDecibels(index, b, r).value_or(kNan);
                                  });
    });

    m.def("design_bounds", [] {
        py::dict bounds;
        for (const design::DesignInputRow& row : design::designInputs()) {
            bounds[py::str(std::string(row.key))] = py::make_tuple(row.lowest, row.highest);
        }
        return bounds;
    });
    // The models as the core describes them, in their codes' order, and a
    // model read from any of its spellings: Python keeps no list of its own.
    m.def("design_models", [] {
        py::list models;
        for (const design::ModelRow& row : design::kModelRows) {
            models.append(py::make_tuple(
                std::string(row.name), std::string(design::modelTitle(row.model, text::english())),
                std::string(design::modelTitle(row.model, text::kSourceLanguage)),
                row.detector == design::Detector::SquareLaw));
        }
        return models;
    });
    m.def("design_model_code", [](const std::string& text) -> int {
        const std::optional<design::Model> model = design::readModel(text);
        if (!model) {
            return -1;
        }
        for (std::size_t i = 0; i < std::size(design::kModels); ++i) {
            if (design::kModels[i] == *model) {
                return static_cast<int>(i);
            }
        }
        return -1;
    });
    m.def("design_p_d", [](const Doubles& pfa, const Doubles& snrDb, const Doubles& pulses,
                           const Doubles& model) {
        return mapCurveRows(
            pfa, snrDb, pulses, model,
            [domain = DesignDomain()](double, double decibels) { return domain.snrDbIn(decibels); },
            [](const design::DetectionCurve& curve, double decibels) {
                return curve.at(std::pow(10.0, decibels / 10));
            });
    });
    m.def("design_required_snr_db", [](const Doubles& pfa, const Doubles& pd, const Doubles& pulses,
                                       const Doubles& model) {
        return mapCurveRows(
            pfa, pd, pulses, model,
            [domain = DesignDomain()](double a, double b) { return domain.detectionIn(a, b); },
            [](const design::DetectionCurve& curve, double detection) {
                return design::requiredSnrDb(curve, detection).value_or(kNan);
            });
    });
    m.def("design_p_miss", [](const Doubles& pfa, const Doubles& snrDb, const Doubles& pulses,
                              const Doubles& model) {
        const DesignDomain domain;
        return python::mapRows<4>(
            kSplitAbove / 20, {&pfa, &snrDb, &pulses, &model},
            [&domain](double a, double s, double n, double k) {
                const std::optional<design::Model> m = modelAt(k);
                if (!m || !domain.falseAlarmIn(a) || !domain.pulsesIn(n) || !domain.snrDbIn(s)) {
                    return kNan;
                }
                return design::missProbability(*m, a, std::pow(10.0, s / 10), static_cast<int>(n));
            });
    });
    m.def("design_threshold", [](const Doubles& pfa, const Doubles& pulses, const Doubles& model) {
        const DesignDomain domain;
        return python::mapRows<3>(
            kSplitAbove, {&pfa, &pulses, &model}, [&domain](double a, double n, double k) {
                const std::optional<design::Model> m = modelAt(k);
                if (!m || !domain.falseAlarmIn(a) || !domain.pulsesIn(n)) {
                    return kNan;
                }
                return design::DetectionCurve(*m, a, static_cast<int>(n)).threshold();
            });
    });
    // An estimate and, as 1 or 0, whether the inputs lie in its fitted range.
    m.def("design_albersheim", [](const Doubles& pfa, const Doubles& pd, const Doubles& pulses) {
        const DesignDomain domain;
        auto estimate = [&domain](double a, double b, double n) -> std::optional<design::Estimate> {
            if (!domain.falseAlarmIn(a) || !domain.detectionIn(a, b) || !domain.pulsesIn(n)) {
                return std::nullopt;
            }
            return design::albersheim(a, b, static_cast<int>(n));
        };
        Doubles value = python::mapRows<3>(
            kSplitAbove, {&pfa, &pd, &pulses}, [&](double a, double b, double n) {
                const std::optional<design::Estimate> e = estimate(a, b, n);
                return e ? e->snrDb : kNan;
            });
        Doubles inRange = python::mapRows<3>(
            kSplitAbove, {&pfa, &pd, &pulses}, [&](double a, double b, double n) {
                const std::optional<design::Estimate> e = estimate(a, b, n);
                return e ? double(e->inRange) : kNan;
            });
        return py::make_tuple(value, inRange);
    });
    // Swerling 0 to IV only: the coherent detector has no estimate of its own.
    m.def("design_shnidman", [](const Doubles& pfa, const Doubles& pd, const Doubles& pulses,
                                const Doubles& model) {
        const DesignDomain domain;
        auto estimate = [&domain](double a, double b, double n,
                                  double k) -> std::optional<design::Estimate> {
            const std::optional<design::Model> m = modelAt(k);
            if (!m || design::modelRow(*m).detector != design::Detector::SquareLaw ||
                !domain.falseAlarmIn(a) || !domain.detectionIn(a, b) || !domain.pulsesIn(n)) {
                return std::nullopt;
            }
            return design::shnidman(*m, a, b, static_cast<int>(n));
        };
        Doubles value = python::mapRows<4>(
            kSplitAbove, {&pfa, &pd, &pulses, &model}, [&](double a, double b, double n, double k) {
                const std::optional<design::Estimate> e = estimate(a, b, n, k);
                return e ? e->snrDb : kNan;
            });
        Doubles inRange = python::mapRows<4>(
            kSplitAbove, {&pfa, &pd, &pulses, &model}, [&](double a, double b, double n, double k) {
                const std::optional<design::Estimate> e = estimate(a, b, n, k);
                return e ? double(e->inRange) : kNan;
            });
        return py::make_tuple(value, inRange);
    });

    m.def("replay", &replay, py::arg("lines"), py::arg("separator") = ".", py::arg("steps") = true);
    m.def("batch", &batch);

    python::addRange(m);
    python::addChain(m);
    python::addSession(m);
    python::addChart(m);
}
