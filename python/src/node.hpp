#pragma once

#include <pybind11/pybind11.h>

#include <memory>

#include "tuk/parse.hpp"

namespace tukpy {

// A read-only view of one node of a parsed tree; it keeps the tree alive, so views and their
// iterators outlive the Node they came from. Nothing of the tree is copied into Python objects
// but what is asked for.
class Node {
 public:
  Node(std::shared_ptr<const tuk::Root> tree, const tuk::Object* node)
      : tree_(std::move(tree)), node_(node) {}

  const tuk::Object& object() const { return *node_; }
  Node at(const tuk::Object* node) const { return {tree_, node}; }

 private:
  std::shared_ptr<const tuk::Root> tree_;
  const tuk::Object* node_;
};

// Adds Node (and its iterator) to the module.
void defineNode(pybind11::module_& m);

}  // namespace tukpy
