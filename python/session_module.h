#pragma once

#include <pybind11/pybind11.h>

namespace roccalc::python {

// A kept session's file read and written by the core's one description.
void addSession(pybind11::module_& m);

}  // namespace roccalc::python
