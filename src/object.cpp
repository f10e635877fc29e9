/*
 * Walks chains of Objects linked through Next. Len counts the nodes from the given one on, Elem
 * lists copies of them or, when expanding, the entries they hold, and Get searches those entries
 * by key. The free functions take a null chain as empty.
 */
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tuk/object.hpp"
#include "unicode.hpp"

namespace tuk {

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
  if (!expand) {
    auto copies = std::make_shared<std::vector<Object>>();
    copies->reserve(std::size_t(Len()));
    for (const Object* o = this; o; o = o->Next) {
      // A null Next makes each copy a chain of one.
      copies->push_back(Object{o->Key, o->Type, o->Value, nullptr});
    }
    ObjectList result;
    result.reserve(copies->size());
    for (Object& copy : *copies)
      result.push_back(&copy);
    // The list points into the vector, so it must keep it alive; moving the shared_ptr leaves the
    // elements in place.
    result.owned_ = std::move(copies);
    return result;
  }
  if (std::holds_alternative<std::monostate>(Value)) return {};
  if (Type == ValueTypeList) {
    const ObjectList* items = listOf(*this);
    return items ? *items : ObjectList{};
  }
  if (Type == ValueTypeObject) {
    ObjectList result;
    // Chain nodes that hold no list (a key given a body first and a scalar later) add nothing.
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
      // The first match in chain order wins: an insensitive search for b returns an entry B even
      // if an exact b follows.
      if (e && (e->Key == k || (insensitive && unicode::equalFold(e->Key, k)))) return e;
    }
  }
  return nullptr;
}

}  // namespace tuk
