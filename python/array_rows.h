#pragma once

// Rows of numpy arrays as the compiled functions read them: one length, one
// dimension (Python has broadcast them), answered without the GIL.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <tuple>

#include "python/parallel_rows.h"

namespace roccalc::python {

namespace py = pybind11;
using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;

// The arrays' common length; a null one (an argument not given) is passed
// over.
template <class Arrays>
std::size_t commonLength(const Arrays& arrays) {
    std::optional<std::size_t> n;
    for (const Doubles* array : arrays) {
        if (array == nullptr) {
            continue;
        }
        const auto size = static_cast<std::size_t>(array->size());
        if (array->ndim() != 1 || (n && *n != size)) {
            throw py::value_error("arrays of one length, one dimension, are expected");
        }
        n = size;
    }
    return n.value_or(0);
}

inline std::size_t lengthOf(std::initializer_list<const Doubles*> arrays) {
    return commonLength(arrays);
}

// out[i] = f(in…[i]) without the GIL; rows cost from a few ns (a formula) to
// milliseconds (a CFAR's integrals), hence `splitAbove` per function: below
// it one thread is quicker.
template <std::size_t Count, class F>
Doubles mapRows(std::size_t splitAbove, const std::array<const Doubles*, Count>& inputs, F f) {
    const std::size_t n = commonLength(inputs);
    Doubles out(static_cast<py::ssize_t>(n));
    std::array<const double*, Count> in{};
    for (std::size_t k = 0; k < Count; ++k) {
        in[k] = inputs[k]->data();
    }
    double* result = out.mutable_data();
    {
        py::gil_scoped_release unlocked;
        forRows(n, splitAbove, [&](std::size_t begin, std::size_t end) {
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

}  // namespace roccalc::python
