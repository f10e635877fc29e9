#include "to_python.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <variant>
#include <vector>

#include "unicode/utf8.hpp"

namespace py = pybind11;

namespace tukpy {

namespace {

// Takes over a new reference, or raises the Python error that left it null.
py::object own(PyObject* o) {
  if (!o) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(o);
}

bool isAscii(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    if (word & 0x8080808080808080u) return false;
  }
  for (; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) & 0x80) return false;
  }
  return true;
}

PyObject* textObject(std::string_view s) {
  if (isAscii(s)) {
    PyObject* o = PyUnicode_New(Py_ssize_t(s.size()), 127);
    if (o && !s.empty()) std::memcpy(PyUnicode_DATA(o), s.data(), s.size());
    return o;
  }
  PyObject* o = PyUnicode_DecodeUTF8(s.data(), Py_ssize_t(s.size()), nullptr);
  if (o || !PyErr_ExceptionMatches(PyExc_UnicodeDecodeError)) return o;
  // Bytes that are not UTF-8, which the lexer copies into texts as they stand.
  PyErr_Clear();
  std::vector<Py_UCS4> points;
  points.reserve(s.size());
  while (!s.empty()) {
    const tuk::utf8::Decoded d = tuk::utf8::decode(s);
    points.push_back(Py_UCS4(d.cp));
    s.remove_prefix(d.len);
  }
  return PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, points.data(), Py_ssize_t(points.size()));
}

// The str of each short key met lately, as the keys of a tree repeat: one slot per hash, the
// latest key in it. Its keys are views of the tree being converted.
class KeyCache {
 public:
  py::object get(std::string_view key) {
    if (key.size() > kLongest) return own(textObject(key));
    std::uint32_t hash = 2166136261u;
    for (const char c : key)
      hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    Slot& slot = slots_[hash & (kSlots - 1)];
    if (!slot.text || slot.key != key) {
      slot.text = own(textObject(key));
      slot.key = key;
    }
    return slot.text;
  }

 private:
  static constexpr std::size_t kLongest = 64;
  static constexpr std::size_t kSlots = 1024;
  struct Slot {
    std::string_view key;
    py::object text;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
};

// A container still to be filled: a dict with the entries of a body, a list with the elements
// of a list, or a list with the values of a key's nodes, from chain on.
struct Frame {
  enum Kind : std::uint8_t { kBody, kList, kChain } kind;
  PyObject* target;  // owned by its parent, or by the result
  const tuk::Object* const* items = nullptr;
  std::size_t size = 0;
  std::size_t next = 0;
  const tuk::Object* chain = nullptr;
};

struct Scalar {
  PyObject* operator()(std::monostate) const { return Py_NewRef(Py_None); }
  PyObject* operator()(double v) const { return PyFloat_FromDouble(v); }
  PyObject* operator()(std::int64_t v) const { return PyLong_FromLongLong(v); }
  PyObject* operator()(std::string_view v) const { return textObject(v); }
  PyObject* operator()(bool v) const { return PyBool_FromLong(v); }
  PyObject* operator()(const tuk::ObjectList&) const { return Py_NewRef(Py_None); }
};

// The value of node alone: a scalar, or a container, with a frame on stack to fill it when it
// has anything to hold.
py::object start(const tuk::Object& node, std::vector<Frame>& stack) {
  const auto* items = std::get_if<tuk::ObjectList>(&node.Value);
  if (node.Type == tuk::ValueTypeList && items) {
    py::object list = own(PyList_New(Py_ssize_t(items->size())));
    if (!items->empty()) stack.push_back({Frame::kList, list.ptr(), items->begin(), items->size()});
    return list;
  }
  if (node.Type == tuk::ValueTypeObject) {
    py::object dict = own(PyDict_New());
    if (items && !items->empty()) {
      stack.push_back({Frame::kBody, dict.ptr(), items->begin(), items->size()});
    }
    return dict;
  }
  return own(std::visit(Scalar{}, node.Value));
}

// The list of the values of head's chain, to be filled.
py::object startChain(const tuk::Object& head, std::vector<Frame>& stack) {
  const auto size = std::size_t(head.Len());
  py::object list = own(PyList_New(Py_ssize_t(size)));
  stack.push_back({Frame::kChain, list.ptr(), nullptr, size, 0, &head});
  return list;
}

}  // namespace

py::str newText(std::string_view s) {
  PyObject* text = textObject(s);
  if (!text) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

py::object toPython(const tuk::Object& node) {
  std::vector<Frame> stack;
  py::object result = start(node, stack);
  // A scalar, or an empty container, which needs no more (nor the cache's slots).
  if (stack.empty()) return result;
  KeyCache keys;
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.size) {
      stack.pop_back();
      continue;
    }
    // f is read before anything is pushed, which may move it.
    const std::size_t i = f.next++;
    PyObject* target = f.target;
    switch (f.kind) {
      case Frame::kBody: {
        const tuk::Object* entry = f.items[i];
        if (!entry) break;
        const py::object key = keys.get(entry->Key);
        const py::object value = entry->Next ? startChain(*entry, stack) : start(*entry, stack);
        if (PyDict_SetItem(target, key.ptr(), value.ptr()) < 0) throw py::error_already_set();
        break;
      }
      case Frame::kList: {
        const tuk::Object* element = f.items[i];
        py::object value = element ? start(*element, stack) : py::none();
        PyList_SET_ITEM(target, Py_ssize_t(i), value.release().ptr());
        break;
      }
      case Frame::kChain: {
        const tuk::Object* link = f.chain;
        f.chain = link->Next;
        PyList_SET_ITEM(target, Py_ssize_t(i), start(*link, stack).release().ptr());
        break;
      }
    }
  }
  return result;
}

}  // namespace tukpy
