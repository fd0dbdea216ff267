from . import calculator as calculator
from . import design as design
from . import exact as exact
from . import range as range

__all__ = ["calculator", "design", "exact", "range"]
__version__: str
