#pragma once

#include <pybind11/pybind11.h>

namespace roccalc::python {

// The charts of the _core module (chart_*): built by the chart library
// from the same requests as the command line's --plot, written as its SVG.
void addChart(pybind11::module_& m);

}  // namespace roccalc::python
