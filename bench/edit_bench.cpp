// Times edits of a large document: a mix of setting existing values, adding keys and removing
// them again, each checked by the document as every edit is, beside the time of one parse of
// the same text (an edit parses its new text once, so the ratio says what else it costs).
//
//   edit_bench FILE [EDITS]      (EDITS: 10000 by default)
#include <tuk/document.hpp>
#include <tuk/tuk.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "clock.hpp"

namespace {

// The paths of the scalar entries of every block (a path that Walk leads to another node first
// is there all the same: the edit then changes that one).
void leafPaths(const tuk::Object& node, std::vector<std::string>& path,
               std::vector<std::vector<std::string>>& out) {
  const auto* items = std::get_if<tuk::ObjectList>(&node.Value);
  if (!items || node.Type != tuk::ValueTypeObject) return;
  for (const tuk::Object* child : *items) {
    path.emplace_back(child->Key);
    if (child->Type != tuk::ValueTypeObject) {
      if (child->Type != tuk::ValueTypeList && !child->Next) out.push_back(path);
    } else {
      // Every block of a key given several times (service "a" { }, service "b" { }).
      for (const tuk::Object* block = child; block; block = block->Next)
        leafPaths(*block, path, out);
    }
    path.pop_back();
  }
}

double seconds(std::int64_t ns) {
  return double(ns) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: edit_bench FILE [EDITS]\n";
    return 2;
  }
  const long edits = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 10000;
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();

  const bench::Stamp parseStart = bench::Stamp::Now();
  const tuk::ParseResult parsed = tuk::Parse(text);
  const bench::Stamp parseTime = bench::Stamp::Now() - parseStart;
  if (parsed.err) {
    std::cerr << parsed.err->message << '\n';
    return 1;
  }
  std::vector<std::vector<std::string>> paths;
  std::vector<std::string> path;
  leafPaths(*parsed.root, path, paths);

  tuk::DocumentResult opened = tuk::Document::Parse(text);
  tuk::Document& doc = *opened.doc;
  // Spread over the text: a value set, a key added beside it, then that key removed.
  const bench::Stamp start = bench::Stamp::Now();
  for (long i = 0; i < edits; ++i) {
    const std::vector<std::string>& leaf = paths[std::size_t(i / 3 * 7919) % paths.size()];
    std::vector<std::string> added(leaf.begin(), leaf.end() - 1);
    added.push_back("bench_added");
    tuk::EditError err;
    switch (i % 3) {
      case 0:
        err = doc.Set(tuk::DocPath(leaf), i);
        break;
      case 1:
        err = doc.Set(tuk::DocPath(added), "added");
        break;
      default:
        err = doc.Remove(tuk::DocPath(added));
    }
    if (err) {
      std::cerr << "edit " << i << ": " << *err << '\n';
      return 1;
    }
  }
  const bench::Stamp took = bench::Stamp::Now() - start;
  std::printf("text: %zu bytes, %zu leaves; one parse: %.2f ms\n", text.size(), paths.size(),
              seconds(parseTime.cpu_ns) * 1e3);
  std::printf("%ld edits: %.2f s (processor), %.2f s (wall); %.2f ms an edit, %.1f parses' time\n",
              edits, seconds(took.cpu_ns), seconds(took.wall_ns),
              seconds(took.cpu_ns) * 1e3 / double(edits),
              double(took.cpu_ns) / double(edits) / double(parseTime.cpu_ns));
  return 0;
}
