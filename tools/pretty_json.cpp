/*
 * Copies compact JSON byte by byte, adding breaks and indentation from a nesting depth and an
 * in-string flag, so it relies on well-formed input and never parses a value.
 */
#include "pretty_json.hpp"

#include <cstddef>
#include <cstdio>
#include <utility>

#include "output.hpp"

namespace tuk::cli {

namespace {

void newLine(std::string& out, std::size_t depth) {
  out += '\n';
  out.append(2 * depth, ' ');
}

}  // namespace

void appendPrettyJson(std::string& out, std::string_view compact) {
  std::size_t depth = 0;
  bool inString = false;
  const auto closesNext = [&](std::size_t i) {
    return i + 1 < compact.size() && (compact[i + 1] == '}' || compact[i + 1] == ']');
  };
  for (std::size_t i = 0; i < compact.size(); ++i) {
    const char c = compact[i];
    out += c;
    if (inString) {
      // The escaped byte is copied with its backslash: in "a\"b" the middle quote must not end the
      // string.
      if (c == '\\' && i + 1 < compact.size()) {
        out += compact[++i];
        continue;
      }
      if (c != '"') continue;
      inString = false;
    } else if (c == '"') {
      inString = true;
      continue;
    } else if (c == '{' || c == '[') {
      if (!closesNext(i)) {
        newLine(out, ++depth);
        continue;
      }
      // An empty pair is a finished value, so it goes on to the check below: in [{}] the ] after
      // it takes a line at depth 0.
      out += compact[++i];
    } else if (c == ',') {
      newLine(out, depth);
      continue;
    } else if (c == ':') {
      out += ' ';
      continue;
    }
    // A value ends here, or goes on: a bracket that closes its object or array takes a line.
    if (closesNext(i)) newLine(out, --depth);
  }
}

void putJson(std::string json, bool pretty) {
  if (pretty) {
    std::string compact = std::move(json);
    json.clear();
    appendPrettyJson(json, compact);
  }
  json += '\n';
  put(stdout, json);
}

}  // namespace tuk::cli
