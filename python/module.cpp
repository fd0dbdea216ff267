// roccalc's core for Python: the exact theory, the design engine, window
// sessions and batches, on numpy arrays. The Python package (roccalc/)
// broadcasts, checks domains and shapes; here every array call is 1-D,
// contiguous float64 of one length, runs without the GIL and, when long,
// on every core.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "design/design_fields.h"
#include "design/detection_probability.h"
#include "design/estimates.h"
#include "design/required_snr.h"
#include "detection/exact_answer.h"
#include "detection/exact_theory.h"
#include "detection/form1_fields.h"
#include "detection/normal_distribution.h"
#include "python/parallel_rows.h"
#include "session/batch_row.h"
#include "session/replay_session.h"

namespace py = pybind11;
using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;

namespace {

using namespace roccalc;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kSplitAbove = 20000;  // rows: below, one thread is quicker

std::size_t lengthOf(const std::vector<const Doubles*>& arrays) {
    const std::size_t n = static_cast<std::size_t>(arrays.front()->size());
    for (const Doubles* array : arrays) {
        if (static_cast<std::size_t>(array->size()) != n || array->ndim() != 1) {
            throw py::value_error("arrays of one length, one dimension, are expected");
        }
    }
    return n;
}

// out[i] = f(in…[i]) over the rows, the GIL released.
template <std::size_t Count, class F>
Doubles mapRows(const std::array<const Doubles*, Count>& inputs, F f) {
    const std::size_t n = lengthOf(std::vector<const Doubles*>(inputs.begin(), inputs.end()));
    Doubles out(static_cast<py::ssize_t>(n));
    std::array<const double*, Count> in{};
    for (std::size_t k = 0; k < Count; ++k) {
        in[k] = inputs[k]->data();
    }
    double* result = out.mutable_data();
    {
        py::gil_scoped_release unlocked;
        python::forRows(n, kSplitAbove, [&](std::size_t begin, std::size_t end) {
            std::array<double, Count> row{};
            for (std::size_t i = begin; i < end; ++i) {
                for (std::size_t k = 0; k < Count; ++k) {
                    row[k] = in[k][i];
                }
                result[i] = std::apply(f, row);
            }
        });
    }
    return out;
}

bool anyNan(double a) {
    return std::isnan(a);
}
template <class... Rest>
bool anyNan(double a, Rest... rest) {
    return std::isnan(a) || anyNan(rest...);
}

design::Model modelAt(double index) {
    return design::kModels[static_cast<std::size_t>(std::clamp(index, 0.0, 5.0))];
}

// A number as a box's text: its shortest fixed form ("0.0001", "90"), as a
// user types it; NaN: the box not given.
void appendBoxText(std::string& text, double value) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    text.assign(buffer, result.ptr);
}

// Strings as a numpy array of fixed-width unicode ('<U…'), made from one
// buffer: a million Python str objects would cost more than the rows.
py::array unicodeArray(const std::vector<std::string>& texts) {
    std::size_t width = 1;
    for (const std::string& text : texts) {
        width = std::max(width, text.size());
    }
    py::array array(py::dtype("<U" + std::to_string(width)),
                    std::vector<py::ssize_t>{static_cast<py::ssize_t>(texts.size())});
    auto* cells = static_cast<char32_t*>(array.mutable_data());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        char32_t* cell = cells + i * width;
        std::size_t k = 0;
        for (const char c : texts[i]) {  // captions and statuses are ASCII
            cell[k++] = static_cast<unsigned char>(c);
        }
        std::fill(cell + k, cell + width, U'\0');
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
    std::vector<std::vector<double>> values(results, std::vector<double>(n));
    std::vector<std::vector<double>> exact(results, std::vector<double>(n));
    std::vector<std::vector<std::string>> captions(results, std::vector<std::string>(n));
    std::vector<std::string> status(n);
    {
        py::gil_scoped_release unlocked;
        python::forRows(n, kSplitAbove / 4, [&](std::size_t begin, std::size_t end) {
            session::BatchRow row(".", nullptr, false);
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
                const session::SessionNumbers numbers = row.numbers();
                const ExactValues exactValues = row.exact();
                for (const ResultLabelField& result : kResultLabelFields) {
                    const std::size_t s = slot(result.label);
                    const std::optional<double> value = numbers.values[s];
                    values[s][i] = value.value_or(kNan);
                    // An exact value only beside a value, as --numbers writes.
                    exact[s][i] =
                        value ? exactValueOf(exactValues, result.label).value_or(kNan) : kNan;
                    std::string_view caption = row.caption(result.label);
                    const std::size_t first = caption.find_first_not_of(' ');
                    captions[s][i] = first == std::string_view::npos
                                         ? std::string()
                                         : std::string(caption.substr(first));
                }
                status[i] = numbers.status;
            }
        });
    }
    py::dict valueColumns, exactColumns, captionColumns;
    for (const ResultLabelField& result : kResultLabelFields) {
        const std::size_t s = slot(result.label);
        const py::str column(std::string(result.column));
        valueColumns[column] = py::array_t<double>(static_cast<py::ssize_t>(n), values[s].data());
        captionColumns[column] = unicodeArray(captions[s]);
        exactColumns[py::str(std::string(result.exactColumn))] =
            py::array_t<double>(static_cast<py::ssize_t>(n), exact[s].data());
    }
    py::dict answer;
    answer["values"] = valueColumns;
    answer["captions"] = captionColumns;
    answer["status"] = unicodeArray(status);
    answer["exact"] = exactColumns;
    return answer;
}

// The window's JSON after each command of a session, as the replay writes it.
std::vector<std::string> replay(const std::vector<std::string>& lines,
                                const std::string& separator) {
    session::ReplaySession session(separator);
    std::vector<std::string> objects;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const session::ReplaySession::Step step = session.play(lines[i]);
        if (step.line.kind == session::ReplayLine::Kind::Bad) {
            throw py::value_error("action " + std::to_string(i) +
                                  ": not a box text (TextN=...), a command (CommandN) or a "
                                  "comment: " +
                                  lines[i]);
        }
        if (step.line.kind == session::ReplayLine::Kind::Command) {
            objects.push_back(step.json);
        }
    }
    return objects;
}

}  // namespace

PYBIND11_MODULE(_core, m) {
    m.doc() = "roccalc's C++ core: see the roccalc package";

    m.def("exact_threshold", [](const Doubles& pfa) {
        return mapRows<1>({&pfa}, [](double p) { return normalUpperQuantile(p / 100); });
    });
    m.def("exact_index", [](const Doubles& pfa, const Doubles& pd) {
        return mapRows<2>({&pfa, &pd},
                          [](double a, double b) { return exactIndex(a, b).value_or(kNan); });
    });
    m.def("exact_p_d", [](const Doubles& pfa, const Doubles& d) {
        return mapRows<2>({&pfa, &d}, [](double a, double index) {
            return 100 * normalUpperTail(normalUpperQuantile(a / 100) - std::sqrt(index));
        });
    });
    m.def("exact_snr_db", [](const Doubles& d, const Doubles& band, const Doubles& rc) {
        return mapRows<3>({&d, &band, &rc}, [](double index, double b, double r) {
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
    m.def("design_p_d", [](const Doubles& pfa, const Doubles& snrDb, const Doubles& pulses,
                           const Doubles& model) {
        return mapRows<4>(
            {&pfa, &snrDb, &pulses, &model}, [](double a, double s, double n, double k) {
                if (anyNan(a, s, n, k)) {
                    return kNan;
                }
                return 100 * design::detectionProbability(
                                 modelAt(k), a / 100, std::pow(10.0, s / 10), static_cast<int>(n));
            });
    });
    m.def("design_required_snr_db", [](const Doubles& pfa, const Doubles& pd, const Doubles& pulses,
                                       const Doubles& model) {
        return mapRows<4>({&pfa, &pd, &pulses, &model}, [](double a, double b, double n, double k) {
            if (anyNan(a, b, n, k)) {
                return kNan;
            }
            return design::requiredSnrDb(modelAt(k), a / 100, b / 100, static_cast<int>(n))
                .value_or(kNan);
        });
    });
    m.def("design_threshold", [](const Doubles& pfa, const Doubles& pulses, const Doubles& model) {
        return mapRows<3>({&pfa, &pulses, &model}, [](double a, double n, double k) {
            if (anyNan(a, n, k)) {
                return kNan;
            }
            return design::DetectionCurve(modelAt(k), a / 100, static_cast<int>(n)).threshold();
        });
    });
    // An estimate and, as 1 or 0, whether the inputs lie in its fitted range.
    m.def("design_albersheim", [](const Doubles& pfa, const Doubles& pd, const Doubles& pulses) {
        Doubles value = mapRows<3>({&pfa, &pd, &pulses}, [](double a, double b, double n) {
            return anyNan(a, b, n)
                       ? kNan
                       : design::albersheim(a / 100, b / 100, static_cast<int>(n)).snrDb;
        });
        Doubles inRange = mapRows<3>({&pfa, &pd, &pulses}, [](double a, double b, double n) {
            return anyNan(a, b, n)
                       ? kNan
                       : double(design::albersheim(a / 100, b / 100, static_cast<int>(n)).inRange);
        });
        return py::make_tuple(value, inRange);
    });
    m.def("design_shnidman", [](const Doubles& pfa, const Doubles& pd, const Doubles& pulses,
                                const Doubles& model) {
        auto estimate = [](double a, double b, double n, double k) {
            return design::shnidman(modelAt(k), a / 100, b / 100, static_cast<int>(n));
        };
        Doubles value =
            mapRows<4>({&pfa, &pd, &pulses, &model}, [&](double a, double b, double n, double k) {
                return anyNan(a, b, n, k) ? kNan : estimate(a, b, n, k).snrDb;
            });
        Doubles inRange =
            mapRows<4>({&pfa, &pd, &pulses, &model}, [&](double a, double b, double n, double k) {
                return anyNan(a, b, n, k) ? kNan : double(estimate(a, b, n, k).inRange);
            });
        return py::make_tuple(value, inRange);
    });

    m.def("replay", &replay, py::arg("lines"), py::arg("separator") = ".");
    m.def("batch", &batch);
}
