// Edits any text that parses, node by node, and checks what a document promises: an edit is
// made or refused with a reason, never with a text that fails to parse or reads back as another
// tree than the one asked for (the document's own check, which would then have caught a wrong
// splice); a value set on an entry or element that is there is never refused; and the tree
// after each edit is the one its text parses to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tuk/document.hpp"
#include "tuk/json.hpp"
#include "tuk/parse.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

// Up to `limit` paths of the tree, parents before what they hold, as Walk reaches them.
void pathsOf(const tuk::Object& root, std::vector<std::vector<std::string>>& out,
             std::size_t limit) {
  std::vector<std::pair<const tuk::Object*, std::vector<std::string>>> todo{{&root, {}}};
  for (std::size_t i = 0; i < todo.size() && out.size() < limit; ++i) {
    const auto [node, path] = todo[i];
    const auto* items = std::get_if<tuk::ObjectList>(&node->Value);
    if (!items) continue;
    for (std::size_t k = 0; k < items->size() && out.size() < limit; ++k) {
      std::vector<std::string> step = path;
      step.push_back(node->Type == tuk::ValueTypeList ? std::to_string(k)
                                                      : std::string((*items)[k]->Key));
      out.push_back(step);
      todo.emplace_back((*items)[k], step);
    }
  }
}

// Whether an edit was refused because the document's own check failed.
bool checkFailed(const tuk::EditError& err) {
  return err && (err->starts_with("the edit would leave a text that does not parse") ||
                 err->starts_with("the edited text would read back as another tree"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tuk::DocumentResult opened = tuk::Document::Parse(std::string(text));
  if (opened.err) return 0;
  tuk::Document& doc = *opened.doc;
  std::vector<std::vector<std::string>> paths;
  pathsOf(doc.Root(), paths, 24);
  std::size_t pick = size;
  for (const std::vector<std::string>& path : paths) {
    const std::vector<std::string_view> steps(path.begin(), path.end());
    const tuk::DocPath at(steps);
    std::vector<std::string_view> deeper = steps;
    deeper.push_back("fuzz-key");
    const bool there = doc.Root().Walk(steps).node != nullptr;
    tuk::EditError err;
    switch (pick++ % 7) {
      case 0:
        err = doc.Set(at, 42);
        require(!there || !err);
        break;
      case 1:
        err = doc.Set(at, "a \"text\"\nover lines ${x}");
        break;
      case 2:
        err = doc.Set(tuk::DocPath(deeper), tuk::ValueText::Parsed("[1, -2.5e3, null]"));
        break;
      case 3:
        err = doc.Remove(at);
        break;
      case 4:
        err = doc.Insert(at, pick % 3, true);
        break;
      case 5:
        err = doc.Rename(at, pick % 2 ? "renamed" : "a key");
        break;
      default:
        err = doc.Set(at, tuk::ValueText::Parsed("{ inner = 1 /* c */ }"));
    }
    require(!checkFailed(err));
    if (!err) {
      const tuk::ParseResult again = tuk::Parse(doc.Text());
      require(!again.err && tuk::ToJson(*again.root) == tuk::ToJson(doc.Root()));
    }
  }
  return 0;
}
