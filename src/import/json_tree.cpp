#include "import/json_tree.hpp"

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/json_number.hpp"
#include "import/json_path.hpp"
#include "import/writable.hpp"
#include "tree/key_table.hpp"

namespace tuk::json {

namespace {

constexpr std::size_t kShownNumber = 40;  // bytes of a number's text that an error shows

bool isScalar(const Value& v) {
  return v.kind != Kind::kArray && v.kind != Kind::kObject;
}

std::string_view kindName(Kind k) {
  switch (k) {
    case Kind::kNull:
      return "null";
    case Kind::kFalse:
    case Kind::kTrue:
      return "a boolean";
    case Kind::kNumber:
      return "a number";
    case Kind::kString:
      return "a string";
    case Kind::kArray:
      return "an array";
    case Kind::kObject:
      break;
  }
  return "an object";
}

// A container being filled, innermost last.
struct Open {
  enum Form {
    kBody,   // an object: its entries, one per member
    kList,   // an array of scalars: its elements
    kChain,  // any other array: one node of key per element, chained
    // An object of labels: per member, one node of key holding the member alone, chained.
    kLabels,
  } form;
  std::size_t end;  // the index after the container's contents
  // A body's entries or a list's elements, filled in order.
  Object** items = nullptr;
  std::size_t filled = 0;
  // A body's node, and the count of its entries: one less for each member that makes none.
  Object* owner = nullptr;
  std::size_t size = 0;
  // A chain's key, the slot of its parent's entries that holds its first node, and its last.
  std::string_view key = {};
  Object** head = nullptr;
  Object* tail = nullptr;
  // The keys of a body or an object of labels of two members or more, to find one given twice.
  std::optional<KeyTable<>> keys = std::nullopt;
  // The shape's scope of the container's objects: a body's own, a chain's or labels' values'.
  const void* scope = nullptr;
};

class Mapper {
 public:
  Mapper(const Document& doc, Arena& arena, const FromJsonShape* shape)
      : doc_(doc), arena_(arena), shape_(shape) {}

  TreeResult run() {
    const Value& top = doc_.values[0];
    if (top.kind != Kind::kObject) {
      std::string message = "$: the top level must be an object; found ";
      message += kindName(top.kind);
      return {nullptr, Problem{std::move(message), top.at}};
    }
    Object* root = node({}, ValueTypeObject);
    openBody(*root, 0, shape_ ? shape_->Root() : nullptr);
    for (std::size_t i = 1; i < doc_.values.size(); ++i) {
      while (open_.back().end <= i)
        open_.pop_back();
      if (doc_.values[i].isKey) continue;
      if (!place(i)) return {nullptr, std::move(err_)};
    }
    return {root, std::nullopt};
  }

 private:
  // Makes what the value at i becomes in the innermost open container. Nodes are linked into
  // their place before a container of theirs is opened, which may move the open ones.
  bool place(std::size_t i) {
    const std::size_t at = open_.size() - 1;
    Open& in = open_[at];
    if (in.form == Open::kBody) return member(i);
    if (in.form == Open::kList) {
      Object** slot = &in.items[in.filled++];
      return (*slot = make(i, {}, nullptr)) != nullptr;
    }
    if (in.form == Open::kLabels) return label(i);
    if (doc_.values[i].kind == Kind::kArray && !scalarsOnly(i)) return false;
    Object* o = make(i, in.key, in.scope);
    if (!o) return false;
    link(open_[at], o);
    return true;
  }

  // Links o behind the last node of the innermost chain or object of labels.
  void link(Open& chain, Object* o) {
    *(chain.tail ? &chain.tail->Next : chain.head) = o;
    chain.tail = o;
  }

  // The key of the member at i (the key stands before its value), when it can be one of the
  // innermost container's; err_ set when it cannot, or when the container has it already.
  std::optional<std::string_view> keyOf(std::size_t i) {
    const Value& keyValue = doc_.values[i - 1];
    const std::string_view key = doc_.text(keyValue);
    if (!writable(key, i, keyValue.at, "key")) return std::nullopt;
    Open& in = open_.back();
    if (in.keys && in.keys->findOrAdd(key, i) != i) {
      std::string message = PathOf(doc_, doc_.values[i].parent);
      message += ": key ";
      AppendShownKey(message, key);
      message += " given twice";
      fail(std::move(message), keyValue.at);
      return std::nullopt;
    }
    return key;
  }

  // A member of the innermost object of labels: a node of the labels' key holding the member
  // alone, linked behind the others.
  bool label(std::size_t i) {
    const std::optional<std::string_view> name = keyOf(i);
    if (!name) return false;
    Open& labels = open_.back();
    Object* holder = node(labels.key, ValueTypeObject);
    Object** items = arena_.makeArray<Object*>(1);
    holder->Value = ObjectList::View(items, 1);
    link(labels, holder);
    return (items[0] = make(i, *name, labels.scope)) != nullptr;
  }

  // A member of the innermost body: the value at i, its key just before it, held as the shape
  // says when it knows the member (see FromJsonShape). Else an array that is not a list becomes
  // a chain of nodes of that key, its first in the member's slot.
  bool member(std::size_t i) {
    const Value& v = doc_.values[i];
    const std::optional<std::string_view> found = keyOf(i);
    if (!found) return false;
    const std::string_view key = *found;
    Open& body = open_.back();
    const FromJsonShape::Member shape =
        shape_ && body.scope ? shape_->Of(body.scope, key) : FromJsonShape::Member{};
    if (shape.form == FromJsonShape::Form::kNodes && v.kind == Kind::kArray && v.count == 0) {
      // No nodes: the body holds one entry less.
      --body.size;
      body.owner->Value =
          body.size ? tuk::Value(ObjectList::View(body.items, body.size)) : tuk::Value();
      return true;
    }
    Object** slot = &body.items[body.filled++];
    if (shape.form == FromJsonShape::Form::kNodes && v.kind == Kind::kArray) {
      open_.push_back(
          Open{.form = Open::kChain, .end = v.end, .key = key, .head = slot, .scope = shape.scope});
      return true;
    }
    if (shape.form == FromJsonShape::Form::kLabels && v.kind == Kind::kObject && v.count > 0) {
      Open labels{
          .form = Open::kLabels, .end = v.end, .key = key, .head = slot, .scope = shape.scope};
      if (v.count > 1) labels.keys.emplace(v.count, std::pmr::get_default_resource());
      open_.push_back(std::move(labels));
      return true;
    }
    if (v.kind == Kind::kArray && firstNonScalar(i) != v.end) {
      if (v.count == 1) {
        return fail(PathOf(doc_, i) + (doc_.values[i + 1].kind == Kind::kObject
                                           ? ": an array of one object would come back as the "
                                             "object alone"
                                           : ": an array of one array would come back as the "
                                             "inner array alone"),
                    v.at);
      }
      open_.push_back(
          Open{.form = Open::kChain, .end = v.end, .key = key, .head = slot, .scope = shape.scope});
      return true;
    }
    return (*slot = make(i, key, shape.scope)) != nullptr;
  }

  // The node of the value at i with key: a scalar's, an object's (of the shape's scope), or a
  // list's for an array of scalars; the contents of the last two follow, in the container this
  // opens. Null, with err_ set, for a value that tuk cannot hold.
  Object* make(std::size_t i, std::string_view key, const void* scope) {
    const Value& v = doc_.values[i];
    switch (v.kind) {
      case Kind::kNull:
        return node(key, ValueTypeNil);
      case Kind::kFalse:
      case Kind::kTrue:
        return node(key, ValueTypeBool, v.kind == Kind::kTrue);
      case Kind::kNumber:
        return number(i, key);
      case Kind::kString: {
        const std::string_view text = doc_.text(v);
        if (!writable(text, i, v.at, "string")) return nullptr;
        return node(key, ValueTypeString, text);
      }
      case Kind::kObject: {
        Object* o = node(key, ValueTypeObject);
        openBody(*o, i, scope);
        return o;
      }
      case Kind::kArray:
        break;
    }
    Object* o = node(key, ValueTypeList, ObjectList());
    if (v.count > 0) {
      Object** items = arena_.makeArray<Object*>(v.count);
      o->Value = ObjectList::View(items, v.count);
      open_.push_back(Open{.form = Open::kList, .end = v.end, .items = items});
    }
    return o;
  }

  Object* number(std::size_t i, std::string_view key) {
    const Value& v = doc_.values[i];
    const std::string_view text = doc_.text(v);
    if (v.integral) {
      if (const auto n = TukInteger(text)) return node(key, ValueTypeInt, *n);
    } else if (const auto d = NearestDouble(text)) {
      return node(key, ValueTypeFloat, *d);
    }
    std::string message = PathOf(doc_, i);
    message += v.integral ? ": the integer " : ": the number ";
    message += text.substr(0, kShownNumber);
    if (text.size() > kShownNumber) message += "...";
    message += v.integral ? " is beyond tuk's integers, -9223372036854775807 to "
                            "9223372036854775807"
                          : " is beyond the range of a double";
    fail(std::move(message), v.at);
    return nullptr;
  }

  // Opens the body of the object node o, the value at i, of the shape's scope: no value for no
  // members.
  void openBody(Object& o, std::size_t i, const void* scope) {
    const Value& v = doc_.values[i];
    if (v.count == 0) return;
    Object** items = arena_.makeArray<Object*>(v.count);
    o.Value = ObjectList::View(items, v.count);
    Open body{.form = Open::kBody,
              .end = v.end,
              .items = items,
              .owner = &o,
              .size = v.count,
              .scope = scope};
    if (v.count > 1) body.keys.emplace(v.count, std::pmr::get_default_resource());
    open_.push_back(std::move(body));
  }

  // The index of the first element of the array at i that is an array or an object, or the
  // index after the array's contents when there is none.
  std::size_t firstNonScalar(std::size_t i) const {
    std::size_t j = i + 1;
    while (j != doc_.values[i].end && isScalar(doc_.values[j]))
      j = doc_.values[j].end;
    return j;
  }

  // Whether the array at i, an element of a chain, can be a list; err_ set when it cannot.
  bool scalarsOnly(std::size_t i) {
    const std::size_t bad = firstNonScalar(i);
    if (bad == doc_.values[i].end) return true;
    const bool object = doc_.values[bad].kind == Kind::kObject;
    return fail(PathOf(doc_, bad) + (object ? ": a list holds scalars, not objects"
                                            : ": a list holds scalars, not arrays"),
                doc_.values[bad].at);
  }

  // Whether text can be the string or key (what) of the value at i; err_ set, at byte at of
  // the JSON, when it cannot.
  bool writable(std::string_view text, std::size_t i, std::size_t at, std::string_view what) {
    const Unwritable problem = CheckWritable(text);
    if (problem == Unwritable::kNo) return true;
    std::string message = PathOf(doc_, i);
    message += problem == Unwritable::kNul ? ": a tuk " : ": a ";
    message += what;
    message += problem == Unwritable::kNul
                   ? " cannot hold a code point 0"
                   : " with a \"${\" never closed must end with a newline to be written in tuk";
    return fail(std::move(message), at);
  }

  template <class V = std::monostate>
  Object* node(std::string_view key, ValueType type, V&& value = {}) {
    void* place = arena_.allocate(sizeof(Object), alignof(Object));
    return ::new (place) Object{key, type, std::forward<V>(value)};
  }

  bool fail(std::string message, std::size_t at) {
    err_ = Problem{std::move(message), at};
    return false;
  }

  const Document& doc_;
  Arena& arena_;
  const FromJsonShape* shape_;
  std::vector<Open> open_;
  std::optional<Problem> err_;
};

}  // namespace

TreeResult BuildTree(const Document& doc, Arena& arena, const FromJsonShape* shape) {
  return Mapper(doc, arena, shape).run();
}

}  // namespace tuk::json
