/*
 * Turns a Python argument into a string_view, trying str, then bytes, then the buffer protocol,
 * and raises TypeError when none of them fits. Only the last way fills copy_.
 */
#include "text_arg.hpp"

#include <string>

namespace py = pybind11;

namespace tukpy {

TextArg::TextArg(py::handle obj) {
  PyObject* o = obj.ptr();
  if (PyUnicode_Check(o)) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(o, &size);
    if (!data) throw py::error_already_set();
    view_ = std::string_view(data, std::size_t(size));
    return;
  }
  if (PyBytes_Check(o)) {
    view_ = std::string_view(PyBytes_AS_STRING(o), std::size_t(PyBytes_GET_SIZE(o)));
    return;
  }
  if (PyObject_CheckBuffer(o)) {
    Py_buffer buffer;
    if (PyObject_GetBuffer(o, &buffer, PyBUF_SIMPLE) < 0) throw py::error_already_set();
    // The buffer is released on both paths: assign can throw when memory runs out, and a bytearray
    // cannot be resized while a buffer of it is held.
    try {
      copy_.assign(static_cast<const char*>(buffer.buf), std::size_t(buffer.len));
    } catch (...) {
      PyBuffer_Release(&buffer);
      throw;
    }
    PyBuffer_Release(&buffer);
    view_ = copy_;
    return;
  }
  std::string message = "the text must be str or bytes-like, not ";
  message += Py_TYPE(o)->tp_name;
  throw py::type_error(message);
}

}  // namespace tukpy
