#include "schema.hpp"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "errors.hpp"
#include "json_value.hpp"
#include "node.hpp"
#include "text_arg.hpp"
#include "to_python.hpp"
#include "tuk/parse.hpp"
#include "tuk/schema.hpp"
#include "tuk/schema_shape.hpp"

namespace py = pybind11;

namespace tukpy {

namespace {

// The two classes of tuk._schema, never released (as errors.cpp keeps its own).
PyObject* problemClass = nullptr;
PyObject* schemaErrorClass = nullptr;

py::list problemList(const std::vector<tuk::SchemaProblem>& problems) {
  py::list out;
  for (const tuk::SchemaProblem& p : problems) {
    out.append(py::handle(problemClass)(newText(p.message), newText(p.path), p.pos.line,
                                        p.pos.column, newText(p.help), p.warning));
  }
  return out;
}

// Loads a schema from a text without the GIL; raises TukError for a text that does not parse and
// SchemaError, whose message is the library's text of the first problem, for one that breaks the
// rules of schemas.
tuk::Schema load(py::handle text) {
  const TextArg arg(text);
  tuk::SchemaLoad loaded;
  {
    py::gil_scoped_release unlocked;
    loaded = tuk::Schema::Load(arg.view());
  }
  if (loaded.schema) return std::move(*loaded.schema);
  if (loaded.err) raiseError(*loaded.err);
  const py::object message =
      loaded.problems.empty() ? py::none() : py::object(newText(loaded.problems.front().text()));
  const py::object error = py::handle(schemaErrorClass)(problemList(loaded.problems), message);
  PyErr_SetObject(schemaErrorClass, error.ptr());
  throw py::error_already_set();
}

// Runs work(root) without the GIL on the root of doc: a text, parsed here (TukError when it does
// not parse), or an object Node of a parsed tree, which then stands as the root.
template <class Work>
void onRoot(py::handle doc, const Work& work) {
  if (py::isinstance<Node>(doc)) {
    const tuk::Object& root = doc.cast<const Node&>().object();
    if (root.Type != tuk::ValueTypeObject) {
      throw py::type_error("a schema takes an object node (a document's root), not a " +
                           doc.attr("kind").cast<std::string>() + " node");
    }
    py::gil_scoped_release unlocked;
    work(root);
    return;
  }
  const TextArg arg(doc);
  tuk::ParseResult parsed;
  {
    py::gil_scoped_release unlocked;
    parsed = tuk::Parse(arg.view());
    if (!parsed.err) work(*parsed.root);
  }
  if (parsed.err) raiseError(*parsed.err);
}

py::list validate(const tuk::Schema& schema, py::handle doc) {
  std::vector<tuk::SchemaProblem> problems;
  onRoot(doc, [&](const tuk::Object& root) { problems = schema.Validate(root); });
  return problemList(problems);
}

// The document's values in the shape that the schema declares (see tuk/schema_shape.hpp).
py::object shaped(const tuk::Schema& schema, py::handle doc, bool defaults) {
  tuk::json::ReadResult read;
  onRoot(doc, [&](const tuk::Object& root) {
    read = tuk::json::Read(tuk::ToJson(schema, root, tuk::ShapeOptions{defaults}));
  });
  if (read.err) throw std::runtime_error("the shaped JSON does not read: " + read.err->message);
  return jsonToPython(read.doc);
}

}  // namespace

void defineSchema(py::module_& m) {
  const py::module_ classes = py::module_::import("tuk._schema");
  const py::object problem = classes.attr("Problem");
  const py::object schemaError = classes.attr("SchemaError");
  problemClass = py::object(problem).release().ptr();
  schemaErrorClass = py::object(schemaError).release().ptr();
  m.attr("Problem") = problem;
  m.attr("SchemaError") = schemaError;
  m.attr("SCHEMA_OF_SCHEMAS") = newText(tuk::Schema::OfSchemasText());

  py::class_<tuk::Schema>(m, "Schema",
                          "A loaded schema: what a configuration may hold, written in tuk. "
                          "Immutable; many threads may validate with it at once.")
      .def(py::init(&load), py::arg("text"),
           "Loads a schema from its text (str or bytes-like). Raises TukError for a text that "
           "does not parse, SchemaError for one that breaks the rules of schemas.")
      .def("validate", &validate, py::arg("doc"),
           "Every problem of a document by this schema, in the order of the text, as a list of "
           "Problem: doc is a tuk text (str or bytes-like; TukError when it does not parse) or "
           "an object Node of a parsed tree (tuk.parse), which stands as the root.")
      .def("loads", &shaped, py::arg("doc"), py::arg("defaults") = false,
           "The plain Python value of a document (a text or an object Node, as validate takes) "
           "in the shape that this schema declares, whatever the text happens to hold: a field "
           "with repeat is a list even when given once, a labelled field a dict of its labels "
           "even when given several times. With defaults, the fields that a given block leaves "
           "out but whose schema gives a default are filled in. Meant for a valid document: "
           "what breaks the schema is given as tuk.loads gives it.")
      .def_property_readonly(
          "doc", [](const tuk::Schema& s) { return newText(s.Doc()); },
          "The schema's doc: what its documents are.")
      .def_static(
          "of_schemas", [] { return tuk::Schema::OfSchemas(); },
          "The schema of schemas, which every schema is checked against (its text is "
          "SCHEMA_OF_SCHEMAS).");
}

}  // namespace tukpy
