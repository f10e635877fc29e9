from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]


def fixture_texts():
    """Every tuk file of the examples and of the command's test inputs, as bytes."""
    files = sorted(ROOT.glob("examples/*.tuk")) + sorted(ROOT.glob("tests/cli/inputs/**/*.tuk"))
    return [pytest.param(f.read_bytes(), id=str(f.relative_to(ROOT))) for f in files]


SERVICE = (ROOT / "examples" / "service.tuk").read_text()
