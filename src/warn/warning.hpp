#pragma once

#include <string>
#include <utility>

#include "tuk/object.hpp"
#include "tuk/position.hpp"
#include "tuk/warnings.hpp"

namespace tuk::warn {

// Where a node of a parsed tree starts, as wide as a warning's place.
inline TextPosition placeOf(const Object& node) {
  return {node.Line, node.Column};
}

// A warning at `at` with one note, about noteAt. The note's other fields keep their defaults.
inline Warning warningWithNote(std::string message, TextPosition at, std::string note,
                               TextPosition noteAt) {
  Error::Note n;
  n.message = std::move(note);
  n.line = noteAt.line;
  n.column = noteAt.column;
  Warning w;
  w.message = std::move(message);
  w.line = at.line;
  w.column = at.column;
  w.notes.push_back(std::move(n));
  return w;
}

}  // namespace tuk::warn
