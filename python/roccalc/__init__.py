"""roccalc in Python: the ROC curve calculator's digits, its exact theory,
the design engine, the detection chain and the range engine, on numpy
arrays, from the same C++ core as the window and the command line.

    roccalc.exact       the exact theory of a known signal in Gaussian noise
    roccalc.design      fluctuating targets, N pulses, small p(FA); the chain
    roccalc.calculator  window sessions and batches with the window's digits
    roccalc.range       the radar and sonar equations, detection ranges
    roccalc.chart       the command line's charts, for notebooks
    roccalc.load/save   a kept session (.roccalc), as the window saves it

Probabilities are probabilities in (0, 1), as in numpy and scipy; only
roccalc.calculator, which plays the window's boxes, takes percent.
"""

from . import calculator, chart, design, exact, range
from .session import Session, load, loads, save

__all__ = ["calculator", "chart", "design", "exact", "range", "Session", "load", "loads", "save"]
__version__ = "@PROJECT_VERSION@"
