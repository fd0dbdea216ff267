#pragma once

#include <pybind11/pybind11.h>

namespace roccalc::python {

// The range engine's functions of the _core module (range_*).
void addRange(pybind11::module_& m);

}  // namespace roccalc::python
