/*
 * Binds parsed trees to Python as objects that can be indexed, iterated and compared. Indexing,
 * get, get_all and `in` share lookUp, iteration and len share itemsOf, and find hands its steps to
 * Walk. These work on plain pointers to tree nodes, and a pointer is wrapped for Python by at() or
 * alone() of the Node it was reached from. A key of the wrong type throws from the helper, so a
 * null from lookUp means just "not there", which the caller turns into KeyError, IndexError, a
 * default, an empty list or False.
 */
#include "node.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "to_python.hpp"
#include "tuk/json.hpp"

namespace py = pybind11;

namespace tukpy {

namespace {

const char* kindName(tuk::ValueType type) {
  switch (type) {
    case tuk::ValueTypeFloat:
      return "float";
    case tuk::ValueTypeInt:
      return "int";
    case tuk::ValueTypeString:
      return "string";
    case tuk::ValueTypeBool:
      return "bool";
    case tuk::ValueTypeList:
      return "list";
    case tuk::ValueTypeObject:
      return "object";
    default:
      return "null";
  }
}

// The kind with its article, for error messages: "an object" and "an int", but "a list" and "a
// null".
std::string article(tuk::ValueType type) {
  const bool vowel = type == tuk::ValueTypeObject || type == tuk::ValueTypeInt;
  return (vowel ? "an " : "a ") + std::string(kindName(type));
}

// Null when Value holds no list, as for an object without entries, so callers must check before
// using it.
const tuk::ObjectList* listOf(const tuk::Object& o) {
  return std::get_if<tuk::ObjectList>(&o.Value);
}

// What [] and get look up: the first entry of an object (through every node of a key given
// several times, from this one on) for a str, an element of a list for an int (from the end
// when negative). Null when there is none; TypeError for a key that the node cannot hold.
const tuk::Object* lookUp(const tuk::Object& o, py::handle key) {
  if (o.Type == tuk::ValueTypeObject) {
    if (!py::isinstance<py::str>(key)) {
      throw py::type_error("an object node is indexed by its keys (str), not by " +
                           std::string(Py_TYPE(key.ptr())->tp_name));
    }
    // The view borrows the str object's own UTF-8 text, which lasts as long as key does and so
    // outlives this call.
    return o.Get(key.cast<std::string_view>());
  }
  if (o.Type == tuk::ValueTypeList) {
    // Python's bool is a subclass of int, so without the second test node[True] would quietly mean
    // node[1].
    if (!PyLong_Check(key.ptr()) || PyBool_Check(key.ptr())) {
      throw py::type_error("a list node is indexed by int, not by " +
                           std::string(Py_TYPE(key.ptr())->tp_name));
    }
    const tuk::ObjectList* items = listOf(o);
    const auto size = std::int64_t(items ? items->size() : 0);
    int overflow = 0;
    std::int64_t i = PyLong_AsLongLongAndOverflow(key.ptr(), &overflow);
    // On overflow the call returns -1 without setting a Python error, so without this check a huge
    // index would read as the last element.
    if (overflow) return nullptr;
    // With 3 elements, -1 becomes 2 and is found; -4 becomes -1 and fails the range check, as 3
    // does.
    if (i < 0) i += size;
    return i >= 0 && i < size ? (*items)[std::size_t(i)] : nullptr;
  }
  throw py::type_error(article(o.Type) + " node holds no entries");
}

// What iterating a node gives: the entries of an object (those of every node of a key given
// several times from this one on), each key's nodes together, or the elements of a list.
std::vector<const tuk::Object*> itemsOf(const tuk::Object& o) {
  if (o.Type != tuk::ValueTypeObject && o.Type != tuk::ValueTypeList) {
    throw py::type_error(article(o.Type) + " node holds no entries");
  }
  std::vector<const tuk::Object*> items;
  const tuk::ObjectList elements = o.Elem(true);
  for (const tuk::Object* item : elements) {
    if (o.Type == tuk::ValueTypeList) {
      // An element's Next is not followed here, unlike an entry's below.
      if (item) items.push_back(item);
      continue;
    }
    // With key a given twice and b once, this yields a, a, b, so len() counts 3 nodes, not 2 keys.
    for (const tuk::Object* link = item; link; link = link->Next)
      items.push_back(link);
  }
  return items;
}

// Steps through a list of nodes collected beforehand. It keeps its own copy of the Node it started
// from, so it does not depend on the Python object being iterated.
class NodeIterator {
 public:
  NodeIterator(const Node& from, std::vector<const tuk::Object*> items)
      : from_(from), items_(std::move(items)) {}

  Node next() {
    // The index stays at the end, so further calls keep raising StopIteration, as Python expects
    // of an iterator.
    if (i_ == items_.size()) throw py::stop_iteration();
    return from_.at(items_[i_++]);
  }

 private:
  Node from_;
  std::vector<const tuk::Object*> items_;
  std::size_t i_ = 0;
};

// Gives "<tuk.Node 'port' int at 3:1>", or "<tuk.Node int at 3:1>" where the key is empty.
// Python's repr quotes and escapes the key.
std::string describe(const Node& n) {
  const tuk::Object& o = n.object();
  std::string out = "<tuk.Node ";
  if (!o.Key.view().empty()) {
    out += py::repr(newText(o.Key)).cast<std::string>();
    out += ' ';
  }
  out += kindName(o.Type);
  out += " at " + std::to_string(o.Line) + ':' + std::to_string(o.Column) + '>';
  return out;
}

}  // namespace

void defineNode(py::module_& m) {
  // Registered before Node so that the signature pybind11 generates for Node's __iter__ can name
  // this type.
  py::class_<NodeIterator>(m, "_NodeIterator")
      .def("__iter__", [](NodeIterator& it) -> NodeIterator& { return it; })
      .def("__next__", &NodeIterator::next);

  // No constructor is bound, so Python code gets Nodes from functions that return them. __bool__
  // is defined because truth testing would otherwise fall back on __len__, making an empty object
  // false and raising TypeError for a scalar.
  py::class_<Node>(m, "Node", "A read-only view of a node of a parsed tree (see tuk.parse).")
      .def_property_readonly(
          "key", [](const Node& n) { return newText(n.object().Key); },
          "The key; empty for the root and for the elements of a list.")
      .def_property_readonly(
          "kind", [](const Node& n) { return kindName(n.object().Type); },
          "object, list, string, int, float, bool or null.")
      .def_property_readonly(
          "value", [](const Node& n) { return toPython(n.object()); },
          "The node's own value as loads gives values: dict, list, str...")
      .def_property_readonly(
          "line", [](const Node& n) { return n.object().Line; },
          "The line where the node starts, from 1.")
      .def_property_readonly(
          "column", [](const Node& n) { return n.object().Column; },
          "The column where the node starts, from 1, in code points.")
      .def("__getitem__",
           [](const Node& n, py::handle key) {
             const tuk::Object* found = lookUp(n.object(), key);
             if (found) return n.at(found);
             if (n.object().Type == tuk::ValueTypeList) throw py::index_error("no such element");
             // The key object itself is the exception's argument, as with a dict, rather than a
             // message made from it.
             PyErr_SetObject(PyExc_KeyError, key.ptr());
             throw py::error_already_set();
           })
      .def(
          "get",
          [](const Node& n, py::handle key, py::object fallback) -> py::object {
            // The default covers just a missing entry or element: a key of the wrong type, or a
            // scalar node, still raises TypeError.
            const tuk::Object* found = lookUp(n.object(), key);
            return found ? py::cast(n.at(found)) : fallback;
          },
          py::arg("key"), py::arg("default") = py::none(),
          "node[key], or default where there is no such entry or element.")
      .def(
          "get_all",
          [](const Node& n, py::str key) {
            py::list all;
            // A missing key gives an empty list. A list node raises TypeError, since lookUp wants
            // an int there.
            for (const tuk::Object* link = lookUp(n.object(), key); link; link = link->Next) {
              all.append(n.at(link));
            }
            return all;
          },
          py::arg("key"), "Every node of a key given several times (repeated blocks), in order.")
      .def(
          "find",
          [](const Node& n, py::args steps) -> py::object {
            std::vector<std::string> texts;
            for (const py::handle step : steps) {
              if (py::isinstance<py::str>(step)) {
                texts.push_back(step.cast<std::string>());
              } else if (PyLong_Check(step.ptr()) && !PyBool_Check(step.ptr())) {
                // Walk takes texts, so the int 2 and the str "2" are the same step.
                texts.push_back(py::str(step).cast<std::string>());
              } else {
                throw py::type_error("a path step is a key (str) or an index (int), not " +
                                     std::string(Py_TYPE(step.ptr())->tp_name));
              }
            }
            // Views into texts, made once it is complete: a later push_back could move the strings
            // and leave the views dangling.
            const std::vector<std::string_view> path(texts.begin(), texts.end());
            const tuk::PathEnd end = n.object().Walk(path);
            if (!end.node) return py::none();
            if (end.node == &n.object()) return py::cast(n);  // an empty path: this view
            return py::cast(end.alone ? n.alone(end.node) : n.at(end.node));
          },
          "The node that a path of keys, list indexes and numbers that pick one node of a key "
          "leads to, as `tuk get` follows it, or None. A node that a number picked is a view of "
          "it alone.")
      .def("__contains__",
           [](const Node& n, py::handle key) {
             // Checked before lookUp, which would accept an int for a list and so answer whether
             // that index exists, not whether the value is in it.
             if (n.object().Type != tuk::ValueTypeObject) {
               throw py::type_error(article(n.object().Type) + " node holds no keys");
             }
             return lookUp(n.object(), key) != nullptr;
           })
      .def("__iter__", [](const Node& n) { return NodeIterator(n, itemsOf(n.object())); })
      .def("__len__", [](const Node& n) { return itemsOf(n.object()).size(); })
      .def("__bool__", [](const Node&) { return true; })
      .def(
          "__eq__",
          [](const Node& n, py::handle other) {
            // Compares identity, not content: two nodes with equal values at different places
            // differ, and anything that is not a Node compares unequal. __hash__ uses the same
            // pointer, so equal Nodes hash alike.
            return py::isinstance<Node>(other) && other.cast<const Node&>().node() == n.node();
          },
          "Whether both view the same node.")
      .def("__hash__", [](const Node& n) { return std::hash<const tuk::Object*>{}(n.node()); })
      .def(
          "to_json", [](const Node& n) { return newText(tuk::ToJson(n.object())); },
          "The node as JSON, as `tuk get` prints it (a key given several times: all its nodes).")
      .def("__repr__", &describe);
}

}  // namespace tukpy
