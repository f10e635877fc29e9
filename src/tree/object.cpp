#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tuk/object.hpp"
#include "unicode/unicode.hpp"

namespace tuk {

// A tree is mostly nodes: a node is its key's twelve bytes, a value of a pointer and a count at
// most, Next, its kind and its position, in 48 bytes. The kind and the position fill padding at
// the ends of the key and the value, which the compilers this is built with reuse for the next
// members ([[no_unique_address]] on a class that is not trivially copyable).
static_assert(sizeof(void*) != 8 || sizeof(Object) == 48);

namespace {

const ObjectList* listOf(const Object& o) {
  return std::get_if<ObjectList>(&o.Value);
}

}  // namespace

std::int64_t Object::Len() const {
  std::int64_t n = 0;
  for (const Object* o = this; o; o = o->Next)
    ++n;
  return n;
}

std::int64_t Len(const Object* o) {
  return o ? o->Len() : 0;
}

ObjectList Object::Elem(bool expand) const {
  if (!expand) return ObjectList::copiesOf(*this);
  if (std::holds_alternative<std::monostate>(Value)) return {};
  if (Type == ValueTypeList) {
    const ObjectList* items = listOf(*this);
    return items ? *items : ObjectList{};
  }
  if (Type == ValueTypeObject) {
    if (!Next) {
      const ObjectList* entries = listOf(*this);  // a hand-built node may hold a scalar
      return entries ? *entries : ObjectList{};
    }
    // Chain nodes that hold no list (a key given a body first and a scalar later) add nothing.
    std::size_t n = 0;
    for (const Object* o = this; o; o = o->Next) {
      if (const ObjectList* entries = listOf(*o)) n += entries->size();
    }
    ObjectList result;
    result.reserve(n);
    for (const Object* o = this; o; o = o->Next) {
      if (const ObjectList* entries = listOf(*o)) {
        for (Object* e : *entries)
          result.push_back(e);
      }
    }
    return result;
  }
  return ObjectList{const_cast<Object*>(this)};
}

ObjectList Elem(const Object* o, bool expand) {
  return o ? o->Elem(expand) : ObjectList{};
}

const Object* Object::Get(std::string_view k, bool insensitive) const {
  if (Type != ValueTypeObject || !listOf(*this)) return nullptr;
  for (const Object* o = this; o; o = o->Next) {
    const ObjectList* entries = listOf(*o);
    if (!entries) continue;
    for (const Object* e : *entries) {
      if (e && (e->Key == k || (insensitive && unicode::equalFold(e->Key, k)))) return e;
    }
  }
  return nullptr;
}

}  // namespace tuk
