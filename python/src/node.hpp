#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <optional>

#include "tuk/parse.hpp"

namespace tukpy {

// A read-only view of one node of a parsed tree; it keeps the tree alive, so views and their
// iterators outlive the Node they came from. Nothing of the tree is copied into Python objects
// but what is asked for.
//
// A view looks through the node and the nodes after it on its chain (a key or block given
// several times), but a view of a node alone, which a number in a path picked out of its key's
// nodes: that one holds a copy of the node with no next node, which shares all else with it.
class Node {
 public:
  Node(std::shared_ptr<const tuk::Root> tree, const tuk::Object* node)
      : tree_(std::move(tree)), node_(node) {}

  // What the view reads: the node, or its copy alone.
  const tuk::Object& object() const { return alone_ ? *alone_ : *node_; }
  // The node of the tree that it views: views of one node are equal.
  const tuk::Object* node() const { return node_; }
  Node at(const tuk::Object* node) const { return {tree_, node}; }
  Node alone(const tuk::Object* node) const {
    Node view = at(node);
    if (node->Next) {
      view.alone_ = *node;
      view.alone_->Next = nullptr;
    }
    return view;
  }

 private:
  std::shared_ptr<const tuk::Root> tree_;
  const tuk::Object* node_;
  std::optional<tuk::Object> alone_;
};

// Adds Node (and its iterator) to the module.
void defineNode(pybind11::module_& m);

}  // namespace tukpy
