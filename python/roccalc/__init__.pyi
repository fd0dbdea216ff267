from . import calculator as calculator
from . import design as design
from . import exact as exact

__all__ = ["calculator", "design", "exact"]
__version__: str
