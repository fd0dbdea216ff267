#pragma once

#include <pybind11/pybind11.h>

namespace roccalc::python {

// The detection chain's functions of the _core module (chain_*).
void addChain(pybind11::module_& m);

}  // namespace roccalc::python
