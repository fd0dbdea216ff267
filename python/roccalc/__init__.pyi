from . import calculator as calculator
from . import chart as chart
from . import design as design
from . import exact as exact
from . import range as range
from .session import Session as Session
from .session import load as load
from .session import loads as loads
from .session import save as save

__all__ = ["calculator", "chart", "design", "exact", "range", "Session", "load", "loads", "save"]
__version__: str
