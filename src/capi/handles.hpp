#pragma once

// What the handles of the C interface (tuk.h) are in C++. The core library's C interface and the
// schema library's both make and read them: a tree or an error made by one is freed by the other.
#include "tuk/error.hpp"
#include "tuk/object.hpp"
#include "tuk/parse.hpp"
#include "tuk/tuk.h"

struct tuk_root {
  tuk::Root root;
};

struct tuk_error {
  tuk::Error error;
};

namespace tuk::capi {

// A tuk_node is a node of a tree itself, never copied: the handle is its address.
inline const tuk::Object* object(const tuk_node* node) {
  return reinterpret_cast<const tuk::Object*>(node);
}

inline const tuk_node* handle(const tuk::Object* node) {
  return reinterpret_cast<const tuk_node*>(node);
}

}  // namespace tuk::capi
