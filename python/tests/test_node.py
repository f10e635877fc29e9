import gc
import json

import pytest
import tuk
from conftest import SERVICE

FLEET = 'service "web" {\n  port = 80\n}\nservice "api" {\n  port = 81\n  tags = ["a", "b"]\n}\nname = "x"\n'


@pytest.fixture
def root():
    return tuk.parse(SERVICE)


def test_a_node_tells_its_key_kind_value_and_place(root):
    port = root["service"]["checkout"]["port"]
    assert (port.key, port.kind, port.value, port.line, port.column) == ("port", "int", 8443, 3, 3)
    assert (root.key, root.kind, root.line, root.column) == ("", "object", 1, 1)
    database = root["service"]["checkout"]["database"]
    assert database.kind == "object"
    assert database.value == {"url": "postgres://db.internal:5432/orders", "pool_size": 20,
                              "retry": [1, 2, 4, 8]}
    retry = database["retry"]
    assert retry.kind == "list" and retry[0].key == "" and (retry[-1].line, retry[-1].column) == (17, 27)
    kinds = {n.key: n.kind for n in root["service"]["checkout"]}
    assert kinds == {"port": "int", "replicas": "int", "timeout": "float", "debug": "bool",
                     "owner": "null", "tls": "object", "database": "object", "allow": "object"}
    assert root["banner"].value == "Welcome to checkout.\nVersion ${version}\n"


def test_lookups_and_what_they_raise(root):
    checkout = root["service"]["checkout"]
    retry = checkout["database"]["retry"]
    assert checkout.get("nope") is None and checkout.get("nope", 5) == 5
    assert retry.get(9) is None and retry.get(-4).value == 1
    assert "port" in checkout and "nope" not in checkout
    cases = [(checkout, "nope", KeyError), (retry, 4, IndexError), (retry, -5, IndexError),
             (retry, 2**70, IndexError), (checkout, 0, TypeError), (retry, "0", TypeError),
             (retry, True, TypeError), (checkout["port"], "x", TypeError)]
    for node, key, error in cases:
        with pytest.raises(error):
            node[key]
    with pytest.raises(KeyError) as caught:
        checkout["nope"]
    assert caught.value.args == ("nope",)
    with pytest.raises(TypeError):
        "x" in retry
    with pytest.raises(TypeError):
        checkout.get(0)


def test_repeated_blocks_are_looked_through(root):
    fleet = tuk.parse(FLEET)
    assert fleet["service"]["api"]["port"].value == 81
    assert [n.value for n in fleet.get_all("service")] == [{"web": {"port": 80}},
                                                            {"api": {"port": 81, "tags": ["a", "b"]}}]
    assert [n.line for n in fleet.get_all("service")] == [1, 4]
    assert fleet.get_all("nope") == []
    assert [(n.key, n.line) for n in fleet] == [("service", 1), ("service", 4), ("name", 8)]
    assert len(fleet) == 3 and len(fleet["service"]) == 2 and len(fleet.find("service", "api", "tags")) == 2
    assert fleet["service"].to_json() == '[{"web":{"port":80}},{"api":{"port":81,"tags":["a","b"]}}]'
    assert json.loads(fleet.to_json()) == tuk.loads(FLEET)


@pytest.mark.parametrize("path, found", [
    (("service", "checkout", "port"), (3, 3)),
    (("service", "checkout", "database", "retry", 2), (17, 24)),
    (("service", "checkout", "database", "retry", "-1"), (17, 27)),
    (("service", "checkout", "allow", "inventory", "rate"), (22, 23)),
    (("service", "checkout", "port", "x"), None),
    (("service", "nope"), None),
    ((), (1, 1)),
])
def test_find_follows_a_path_as_tuk_get_does(root, path, found):
    node = root.find(*path)
    assert ((node.line, node.column) if node else None) == found


def test_find_picks_one_node_of_a_key_by_a_number():
    routes = tuk.parse('route { match = "/api" }\nroute { match = "/" to = "web" }\nport = 80\n')
    assert routes.find("route", 1, "match").value == "/" and routes.find("route", 0, "to") is None
    assert routes.find("route", "-1").line == 2 and routes.find("route", 2) is None
    assert routes.find("port", 0) is None  # a key given once has no nodes to pick from
    # A picked node is a view of it alone; the key's view looks through every node.
    first = routes.find("route", 0)
    assert first.to_json() == '{"match":"/api"}' and first.get("to") is None
    assert [n.key for n in first] == ["match"] and len(first) == 1 and first.find() == first
    assert first == routes["route"] and routes["route"]["to"].value == "web"


def test_find_takes_keys_and_indexes_only(root):
    with pytest.raises(TypeError):
        root.find("service", 1.5)


def test_scalars_hold_no_entries_and_are_true(root):
    port = root.find("service", "checkout", "port")
    for use in (iter, len):
        with pytest.raises(TypeError):
            use(port)
    assert bool(port) and bool(tuk.parse("")) and len(tuk.parse("")) == 0


def test_views_keep_their_tree_alive():
    node = tuk.parse(FLEET)["service"]
    items = iter(tuk.parse(FLEET))
    gc.collect()
    assert node["api"]["tags"][1].value == "b"
    assert [n.key for n in items] == ["service", "service", "name"]


def test_views_of_one_node_are_equal(root):
    port = root.find("service", "checkout", "port")
    assert port == root["service"]["checkout"]["port"] and port != root.find("service", "checkout")
    assert len({port, root["service"]["checkout"]["port"], root}) == 2
    assert port != tuk.parse(SERVICE).find("service", "checkout", "port") and port != 8443


def test_views_are_made_by_parse_alone():
    with pytest.raises(TypeError):
        tuk.Node()


def test_repr_names_the_node(root):
    assert repr(root.find("service", "checkout", "port")) == "<tuk.Node 'port' int at 3:3>"
    assert repr(root) == "<tuk.Node object at 1:1>"
