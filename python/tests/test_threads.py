import threading

import pytest
import tuk
from conftest import lets_the_gil_go

BIG = "".join(f'service "s{i}" {{\n  port = {i}\n  tags = ["a", "b"]\n}}\n' for i in range(20_000))


@pytest.mark.parametrize("call", [tuk.loads, tuk.parse, tuk.format, tuk.to_json])
def test_the_library_runs_without_the_gil(call):
    assert lets_the_gil_go(lambda: call(BIG))


def test_threads_parse_at_once():
    texts = [f"n = {i}\nname = \"t{i}\"\n" * 2000 for i in range(8)]
    results = [None] * len(texts)

    def work(i):
        for _ in range(20):
            results[i] = tuk.loads(texts[i])

    threads = [threading.Thread(target=work, args=(i,)) for i in range(len(texts))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert results == [{"n": [i] * 2000, "name": [f"t{i}"] * 2000} for i in range(len(texts))]
