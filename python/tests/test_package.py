import os
import re

import pytest
import tuk


def test_version_is_the_librarys():
    header = os.environ.get("TUK_VERSION_HEADER")
    if header is None:
        pytest.skip("TUK_VERSION_HEADER (set by the build's test) names the library's version.hpp")
    with open(header, encoding="utf-8") as file:
        library = re.search(r'#define TUK_VERSION_STRING "([^"]*)"', file.read()).group(1)
    assert tuk.__version__ == library
    assert re.fullmatch(r"\d+\.\d+\.\d+", tuk.__version__)
