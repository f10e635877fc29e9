#include "errors.hpp"

#include <algorithm>
#include <cstdint>

#include "to_python.hpp"

namespace py = pybind11;

namespace tukpy {

namespace {

// The two classes, held for the life of the process: they are never released, since a release
// after the interpreter has finalised would touch freed memory.
PyObject* errorClass = nullptr;
PyObject* noteClass = nullptr;

}  // namespace

void initErrors(py::module_& m) {
  const py::module_ errors = py::module_::import("tuk._errors");
  const py::object error = errors.attr("TukError");
  const py::object note = errors.attr("Note");
  errorClass = py::object(error).release().ptr();
  noteClass = py::object(note).release().ptr();
  m.attr("TukError") = error;
  m.attr("Note") = note;
}

void raiseError(const tuk::Error& err) {
  if (err.line == 0 && err.message == "out of memory") {
    PyErr_NoMemory();
    throw py::error_already_set();
  }
  py::list notes;
  for (const tuk::Error::Note& n : err.notes) {
    notes.append(py::handle(noteClass)(newText(n.message), n.line, n.column, n.help));
  }
  // The place to fix, or where reading stopped when the error names none; columns from 1.
  const tuk::Error::Place at =
      err.at.line > 0 ? err.at : tuk::Error::Place{err.line, err.column, 0};
  const std::int64_t colno = at.line > 0 ? std::max<std::int64_t>(at.column, 1) : 0;
  const py::object error =
      py::handle(errorClass)(newText(err.message), err.line, err.column, notes, at.line, colno);
  PyErr_SetObject(errorClass, error.ptr());
  throw py::error_already_set();
}

}  // namespace tukpy
