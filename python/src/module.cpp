// The compiled part of the Python package tuk: parsing, the node view, the text functions, and
// schemas.
// The library runs without the GIL, on texts that no other thread can change meanwhile (see
// TextArg); Python objects are made with it held.
#include <pybind11/pybind11.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "errors.hpp"
#include "node.hpp"
#include "schema.hpp"
#include "text_arg.hpp"
#include "to_python.hpp"
#include "tuk/fmt.hpp"
#include "tuk/from_json.hpp"
#include "tuk/json.hpp"
#include "tuk/parse.hpp"
#include "tuk/version.hpp"

namespace py = pybind11;

namespace {

tuk::Root parseText(py::handle text) {
  const tukpy::TextArg arg(text);
  tuk::ParseResult parsed;
  {
    py::gil_scoped_release unlocked;
    parsed = tuk::Parse(arg.view());
  }
  if (parsed.err) tukpy::raiseError(*parsed.err);
  return std::move(parsed.root);
}

// The text that make (Format, FromJson) makes of a text, run without the GIL, or the error it
// gives instead.
template <class Result>
py::str remade(py::handle text, Result (*make)(std::string_view)) {
  const tukpy::TextArg arg(text);
  Result made;
  {
    py::gil_scoped_release unlocked;
    made = make(arg.view());
  }
  if (made.err) tukpy::raiseError(*made.err);
  return tukpy::newText(made.text);
}

}  // namespace

PYBIND11_MODULE(_tuk, m) {
  m.doc() = "The compiled part of the tuk package; use the package itself.";
  // The package's version is the library's, which this module is built from.
  m.attr("__version__") = TUK_VERSION_STRING;
  tukpy::initErrors(m);
  tukpy::defineNode(m);
  tukpy::defineSchema(m);

  m.def(
      "loads", [](py::handle text) { return tukpy::toPython(*parseText(text)); }, py::arg("text"),
      "The plain Python value of a tuk text (str or bytes-like): a dict.");
  m.def(
      "parse",
      [](py::handle text) {
        auto tree = std::make_shared<const tuk::Root>(parseText(text));
        const tuk::Object* root = tree->get();
        return tukpy::Node(std::move(tree), root);
      },
      py::arg("text"), "A read-only view of the parsed tree of a tuk text: its root Node.");
  m.def(
      "format", [](py::handle text) { return remade(text, tuk::Format); }, py::arg("text"),
      "A tuk text in the standard layout, its comments kept.");
  m.def(
      "to_json",
      [](py::handle text) {
        const tuk::Root root = parseText(text);
        std::string json;
        {
          py::gil_scoped_release unlocked;
          json = tuk::ToJson(*root);
        }
        return tukpy::newText(json);
      },
      py::arg("text"), "The JSON text of a tuk text, as `tuk json` writes it.");
  m.def(
      "from_json", [](py::handle json) { return remade(json, tuk::FromJson); }, py::arg("json"),
      "A formatted tuk text for a JSON text (an object at the top).");
}
