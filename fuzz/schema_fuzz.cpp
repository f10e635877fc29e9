// Loads any bytes as a schema and checks a document by it: the input is the schema's text, a
// byte 0, then the document's (without a byte 0, the document is the schema's own text, checked
// by itself). Whatever the input, loading and checking end without a fault, in time linear in
// both texts (libFuzzer's -timeout stands guard over that); the problems come in document order,
// and past the cap one more counts the rest. The way to each problem's node is then looked up
// in the schema, as an editor does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tuk/parse.hpp"
#include "tuk/schema.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

// The keys from the root to the first node of each level, down the first entry of each block.
std::vector<std::string_view> firstWay(const tuk::Object& root) {
  std::vector<std::string_view> keys;
  const tuk::Object* node = &root;
  while (node->Type == tuk::ValueTypeObject) {
    const auto* entries = std::get_if<tuk::ObjectList>(&node->Value);
    if (entries == nullptr || entries->empty()) break;
    node = entries->front();
    keys.push_back(node->Key);
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t zero = input.find('\0');
  const std::string_view schemaText = input.substr(0, zero);
  const std::string_view docText = zero == std::string_view::npos ? input : input.substr(zero + 1);

  const tuk::SchemaLoad load = tuk::Schema::Load(schemaText);
  require(load.schema.has_value() != (load.err.has_value() || !load.problems.empty()));
  if (!load.schema) return 0;
  const tuk::ParseResult doc = tuk::Parse(docText);
  if (!doc.root) return 0;

  tuk::ValidateOptions options;
  options.maxProblems = 5;
  const std::vector<tuk::SchemaProblem> problems = load.schema->Validate(*doc.root, options);
  require(problems.size() <= options.maxProblems + 1);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const tuk::SchemaProblem& p = problems[i];
    require(!p.message.empty() && !p.text().empty());
    const bool counted = i == options.maxProblems;  // the count of the rest, without a place
    require(counted == (i == problems.size() - 1 && problems.size() > options.maxProblems));
    if (counted || i == 0) continue;
    const tuk::Position a = problems[i - 1].pos, b = p.pos;
    require(a.line < b.line || (a.line == b.line && a.column <= b.column));
  }
  const std::vector<std::string_view> way = firstWay(*doc.root);
  for (std::size_t n = 0; n <= way.size(); ++n) {
    const tuk::Schema::Place place = load.schema->Find(std::span(way).first(n));
    require(n > 0 || place.type == &load.schema->Root());
  }
  return 0;
}
