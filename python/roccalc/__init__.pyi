from . import calculator as calculator
from . import chart as chart
from . import design as design
from . import exact as exact
from . import range as range

__all__ = ["calculator", "chart", "design", "exact", "range"]
__version__: str
