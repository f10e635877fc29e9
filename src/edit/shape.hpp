#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tuk/object.hpp"

namespace tuk::edit {

// The shape of a value: its kind and value, and for a body or a list everything in it, keys
// included, written as a string that two values share exactly when Parse could not tell them
// apart: floats bit for bit, positions left out. A body's entries are written one node at a
// time, the nodes of a key given several times one after another, so that the string of a body
// follows from its entries in the order of the text.
std::string shapeOf(const Object& node);

// shapeOf(root), and where in it the shape of mark's value stands: [begin, end).
struct MarkedShape {
  std::string shape;
  std::size_t begin = 0;
  std::size_t end = 0;
};
MarkedShape shapeOf(const Object& root, const Object& mark);

// An entry of a body as its shape counts it: its key and the shape of its value (and its node,
// for an entry of a tree).
struct ShapeEntry {
  std::string_view key;
  std::string value;
  const Object* node = nullptr;
};

// The shape of a body that holds these entries in this order of the text, grouped by key as a
// parse groups them: each key where it is first given, with its later entries after it.
std::string bodyShape(const std::vector<ShapeEntry>& entries);

// The entries of a node's body, in the order of the text (by their positions), each with its
// shape.
std::vector<ShapeEntry> entriesOf(const Object& body);

// The shapes of a list's elements, in order.
std::vector<std::string> elementsOf(const Object& list);

// The shape of a list that holds elements of these shapes.
std::string listShape(const std::vector<std::string>& elements);

}  // namespace tuk::edit
