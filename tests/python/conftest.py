import os
import pathlib

import pytest


@pytest.fixture(scope="session")
def cli():
    """The roccalc-cli built beside the module, the reference for same bits."""
    return os.environ["ROCCALC_CLI"]


@pytest.fixture(scope="session")
def cases():
    return pathlib.Path(__file__).resolve().parent.parent / "cli" / "cases"
