import sys
import threading
import time
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]


def fixture_texts():
    """Every tuk file of the examples and of the command's test inputs, as bytes."""
    files = sorted(ROOT.glob("examples/*.tuk")) + sorted(ROOT.glob("tests/cli/inputs/**/*.tuk"))
    return [pytest.param(f.read_bytes(), id=str(f.relative_to(ROOT))) for f in files]


SERVICE = (ROOT / "examples" / "service.tuk").read_text()


def lets_the_gil_go(call, tries=100):
    """Whether call() lets other threads run while it works.

    With no forced switches, a worker that held the GIL through its calls would run them all to
    the end before this thread ran again, so the flag is seen set only if a call let the GIL go.
    The worker calls again until it is seen (or tries times), so that a call that is quick, or
    this thread waking late on a busy machine, cannot make a library that lets it go look as if
    it held it.
    """
    inside = seen = False

    def work():
        nonlocal inside
        for _ in range(tries):
            inside = True
            call()
            inside = False
            if seen:
                return

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    try:
        worker = threading.Thread(target=work)
        worker.start()  # waits, without the GIL, until the worker has begun
        while worker.is_alive() and not seen:
            seen = inside
            time.sleep(0.0002)  # without the GIL, so the worker runs on between its calls
        worker.join()
    finally:
        sys.setswitchinterval(interval)
    return seen
