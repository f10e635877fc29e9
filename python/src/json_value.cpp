#include "json_value.hpp"

#include <cstddef>
#include <string>
#include <vector>

#include "to_python.hpp"

namespace py = pybind11;

namespace tukpy {

namespace {

using tuk::json::Kind;

py::object own(PyObject* o) {
  if (!o) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(o);
}

// A number's text as Python reads it: an int of any size for one written with neither fraction
// nor exponent, else a float.
py::object number(const tuk::json::Document& doc, const tuk::json::Value& v) {
  const std::string text(doc.text(v));
  if (v.integral) return own(PyLong_FromString(text.c_str(), nullptr, 10));
  const double d = PyOS_string_to_double(text.c_str(), nullptr, nullptr);
  if (d == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  return own(PyFloat_FromDouble(d));
}

py::object scalar(const tuk::json::Document& doc, const tuk::json::Value& v) {
  switch (v.kind) {
    case Kind::kFalse:
      return py::bool_(false);
    case Kind::kTrue:
      return py::bool_(true);
    case Kind::kNumber:
      return number(doc, v);
    case Kind::kString:
      return newText(doc.text(v));
    default:
      return py::none();
  }
}

// A list or dict still to be filled, which its parent (or the result) owns, up to the value at
// end.
struct Open {
  PyObject* target;
  bool dict;
  std::size_t end;
  Py_ssize_t next = 0;  // a list's next element
  py::object key;       // a dict's key whose value comes next
};

}  // namespace

py::object jsonToPython(const tuk::json::Document& doc) {
  py::object result;
  std::vector<Open> stack;
  for (std::size_t i = 0; i < doc.values.size(); ++i) {
    while (!stack.empty() && stack.back().end <= i)
      stack.pop_back();
    const tuk::json::Value& v = doc.values[i];
    if (v.isKey) {
      stack.back().key = newText(doc.text(v));
      continue;
    }
    py::object value = v.kind == Kind::kArray    ? own(PyList_New(Py_ssize_t(v.count)))
                       : v.kind == Kind::kObject ? own(PyDict_New())
                                                 : scalar(doc, v);
    PyObject* target = value.ptr();
    if (stack.empty()) {
      result = std::move(value);
    } else if (Open& parent = stack.back(); parent.dict) {
      if (PyDict_SetItem(parent.target, parent.key.ptr(), value.ptr()) < 0) {
        throw py::error_already_set();
      }
    } else {
      PyList_SET_ITEM(parent.target, parent.next++, value.release().ptr());
    }
    if ((v.kind == Kind::kArray || v.kind == Kind::kObject) && v.count > 0) {
      stack.push_back({target, v.kind == Kind::kObject, v.end, 0, {}});
    }
  }
  return result;
}

}  // namespace tukpy
