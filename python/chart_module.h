#pragma once

#include <pybind11/pybind11.h>

namespace roccalc::python {

// The charts of the _core module (chart_*): built by the chart library
// from the same requests as the command line's --plot, written as its SVG
// or painted as its PNG by its chart module.
void addChart(pybind11::module_& m);

}  // namespace roccalc::python
