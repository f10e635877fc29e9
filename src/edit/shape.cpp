/*
 * Turns tree values into strings that can be compared, and builds the same strings from parts, so
 * that the shape of a changed body or list can be worked out without a tree for it. One writer
 * walks a tree and can note where a marked node's value falls in the output. A body or list can be
 * taken apart into its entries or elements, altered, and joined again; the joined form has to
 * match the writer's character for character.
 */
#include "edit/shape.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <variant>

namespace tuk::edit {

namespace {

// The length in front keeps text from being read as structure: "a;}" becomes "3:a;}", so a brace
// or semicolon in a string ends nothing.
void appendSized(std::string& out, std::string_view s) {
  out += std::to_string(s.size());
  out += ':';
  out += s;
}

// Writes shapes with a stack of its own, whatever the nesting.
class ShapeWriter {
 public:
  ShapeWriter(std::string& out, const Object* mark) : out_(out), mark_(mark) {}

  void write(const Object& top) {
    open(top);
    while (!stack_.empty()) {
      Frame& f = stack_.back();
      const Object* next = f.chain;
      // A chain is written to its end before the next head is taken. In a list chain stays null,
      // so an element's Next is not followed.
      if (!next && f.i < f.list->size()) next = (*f.list)[f.i++];
      if (!next) {
        out_ += f.body ? '}' : ']';
        if (f.node == mark_) end_ = out_.size();
        stack_.pop_back();
        continue;
      }
      if (f.body) {
        f.chain = next->Next;
        out_ += 'K';
        appendSized(out_, next->Key);
      }
      open(*next);  // may grow the stack: f is not used after it
    }
  }

  std::size_t begin() const { return begin_; }
  std::size_t end() const { return end_; }

 private:
  struct Frame {
    const Object* node;
    const ObjectList* list;
    std::size_t i;
    const Object* chain;  // the next node of the chain being written, in a body
    bool body;
  };

  // Writes a scalar node whole, or opens a list or a body for the loop to go through.
  void open(const Object& n) {
    // The key is already written by now, so the marked range holds the value alone.
    if (&n == mark_) begin_ = out_.size();
    const auto* list = std::get_if<ObjectList>(&n.Value);
    if (list && (n.Type == ValueTypeObject || n.Type == ValueTypeList)) {
      const bool body = n.Type == ValueTypeObject;
      out_ += body ? '{' : '[';
      stack_.push_back({&n, list, 0, nullptr, body});
      return;
    }
    out_ += char('0' + int(n.Type));
    if (const auto* f = std::get_if<double>(&n.Value)) {
      // The bits tell apart values that == does not: 0.0 gives 0, and -0.0 gives
      // 9223372036854775808.
      out_ += std::to_string(std::bit_cast<std::uint64_t>(*f));
    } else if (const auto* i = std::get_if<std::int64_t>(&n.Value)) {
      out_ += std::to_string(*i);
    } else if (const auto* s = std::get_if<std::string_view>(&n.Value)) {
      appendSized(out_, *s);
    } else if (const auto* b = std::get_if<bool>(&n.Value)) {
      out_ += *b ? 't' : 'f';
    }
    out_ += ';';
    if (&n == mark_) end_ = out_.size();
  }

  std::string& out_;
  const Object* mark_;
  std::vector<Frame> stack_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

bool before(const Object* a, const Object* b) {
  return a->Line < b->Line || (a->Line == b->Line && a->Column < b->Column);
}

}  // namespace

std::string shapeOf(const Object& node) {
  std::string out;
  ShapeWriter(out, nullptr).write(node);
  return out;
}

// When mark is not in root's tree, begin and end both stay 0.
MarkedShape shapeOf(const Object& root, const Object& mark) {
  MarkedShape m;
  ShapeWriter w(m.shape, &mark);
  w.write(root);
  m.begin = w.begin();
  m.end = w.end();
  return m;
}

std::string bodyShape(const std::vector<ShapeEntry>& entries) {
  // Must equal what open writes for a body node whose Value holds no list: the kind's digit and
  // ";", not "{}".
  if (entries.empty()) return std::string(1, char('0' + int(ValueTypeObject))) + ';';
  // Each key's entries, in the order of the keys' first entries.
  std::unordered_map<std::string_view, std::size_t> groupOf;
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // groups.size() is the index a new key's group is about to get. Keys a, b, a make the groups
    // {0, 2} and {1}, written a, a, b.
    const auto [it, added] = groupOf.try_emplace(entries[i].key, groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(i);
  }
  std::string out = "{";
  for (const auto& group : groups) {
    for (const std::size_t i : group) {
      out += 'K';
      appendSized(out, entries[i].key);
      out += entries[i].value;
    }
  }
  out += '}';
  return out;
}

std::vector<ShapeEntry> entriesOf(const Object& body) {
  std::vector<const Object*> nodes;
  if (const auto* list = std::get_if<ObjectList>(&body.Value)) {
    for (const Object* head : *list) {
      for (const Object* o = head; o; o = o->Next)
        nodes.push_back(o);
    }
  }
  // The tree holds a key's nodes together, so a, b, a in the text is collected as a, a, b; sorting
  // by position undoes that. Nodes with equal positions keep their tree order.
  std::stable_sort(nodes.begin(), nodes.end(), before);
  std::vector<ShapeEntry> entries;
  entries.reserve(nodes.size());
  for (const Object* o : nodes)
    entries.push_back({o->Key, shapeOf(*o), o});
  return entries;
}

std::vector<std::string> elementsOf(const Object& list) {
  std::vector<std::string> elements;
  if (const auto* items = std::get_if<ObjectList>(&list.Value)) {
    for (const Object* e : *items)
      elements.push_back(shapeOf(*e));
  }
  return elements;
}

// No separator is needed, as each shape marks its own end with ";", "]" or "}".
std::string listShape(const std::vector<std::string>& elements) {
  std::string out = "[";
  for (const std::string& e : elements)
    out += e;
  out += ']';
  return out;
}

}  // namespace tuk::edit
