"""roccalc in Python: the ROC curve calculator's digits, its exact theory
and the design engine, on numpy arrays, from the same C++ core as the
window and the command line.

    roccalc.exact       the exact theory of a known signal in Gaussian noise
    roccalc.design      fluctuating targets, N pulses, small p(FA)
    roccalc.calculator  window sessions and batches with the window's digits
    roccalc.range       the radar and sonar equations, detection ranges
    roccalc.chart       the command line's charts, for notebooks

Probabilities are in percent, as everywhere in roccalc.
"""

from . import calculator, chart, design, exact, range

__all__ = ["calculator", "chart", "design", "exact", "range"]
__version__ = "@PROJECT_VERSION@"
