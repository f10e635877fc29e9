#include "parse/grammar.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "text/number.hpp"
#include "tree/flatten.hpp"

namespace tuk {

namespace {

void appendInt(std::string& out, std::int64_t v) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

}  // namespace

Object* tukGrammar::node(TextPosition at, ValueType type, std::string_view key, Value value) {
  void* place = arena_.allocate(sizeof(Object), alignof(Object));
  return ::new (place) Object{key, type, std::move(value), nullptr, at.clamped()};
}

namespace {

constexpr int kKeySlotBits = 9;

// Eight bytes of s from offset at (at most s.size() - 8), as a number.
std::uint64_t word(std::string_view s, std::size_t at) {
  std::uint64_t w;
  std::memcpy(&w, s.data() + at, sizeof w);
  return w;
}

// A slot for s among 2^kKeySlotBits: a mix of its length and its first and last eight bytes
// (all of its bytes, for a shorter key).
std::size_t keySlot(std::string_view s) {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  if (s.size() >= 8) {
    first = word(s, 0);
    last = word(s, s.size() - 8);
  } else {
    for (std::size_t i = 0; i < s.size(); ++i)
      first |= std::uint64_t(static_cast<unsigned char>(s[i])) << (8 * i);
  }
  std::uint64_t h = (first * 0x9e3779b97f4a7c15) ^ (last * 0xc2b2ae3d27d4eb4f) ^ s.size();
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9;
  return std::size_t(h >> (64 - kKeySlotBits));
}

}  // namespace

// A token text as the tree keeps it: a view of the input is copied into the arena (the input is
// the caller's); any other text is there already.
std::string_view tukGrammar::text(std::string_view s) {
  const std::less<const char*> less;  // a total order, also for pointers into other objects
  const bool inInput =
      !s.empty() && !less(s.data(), input_.data()) && less(s.data(), input_.data() + input_.size());
  return inInput ? arena_.copy(s) : s;
}

// A key text as the tree keeps it: the copy kept for the same text lately, else a new one.
std::string_view tukGrammar::key(std::string_view s) {
  if (keptKeys_.empty()) keptKeys_.resize(std::size_t{1} << kKeySlotBits);
  std::string_view& kept = keptKeys_[keySlot(s)];
  if (kept != s) kept = text(s);
  return kept;
}

ObjectList* tukGrammar::scratchList() {
  if (spareScratchLists_.empty()) return &scratchLists_.emplace_back();
  ObjectList* items = spareScratchLists_.back();
  spareScratchLists_.pop_back();
  return items;
}

// The references of a scratch list, copied into the tree at their exact size; the scratch list
// is emptied and kept for reuse.
ObjectList tukGrammar::keep(ObjectList& items) {
  auto** kept = arena_.makeArray<Object*>(items.size());
  std::copy(items.begin(), items.end(), kept);
  const ObjectList view = ObjectList::View(kept, items.size());
  items.clear();
  spareScratchLists_.push_back(&items);
  return view;
}

// An object node holding the entries with same-key entries chained. The chains' heads go into
// the tree at their exact size; the entry list is kept for reuse.
Object* tukGrammar::entries(TextPosition at, ObjectList& items) {
  auto** heads = arena_.makeArray<Object*>(items.size());
  const std::size_t n = flattenInto(items.begin(), items.size(), heads);
  arena_.trimArray(heads, items.size(), n);
  items.clear();
  spareScratchLists_.push_back(&items);
  return node(at, ValueTypeObject, {}, ObjectList::View(heads, n));
}

// A float node for the mantissa and exponent texts gathered in number_. A value beyond the double
// range fails the parse through the lexer's error record; the node then holds 0.
Object* tukGrammar::exponentFloat(TextPosition at) {
  double v = 0;
  std::string failure;
  if (!number::toDouble(number_, v, failure)) lex_.Error("Expected float: " + failure);
  return node(at, ValueTypeFloat, {}, v);
}

// Each node records where its key starts, or its value for a node without a key; val.pos is the
// first right-side symbol's. The root starts where the text does.
void tukGrammar::Reduce(int production, const tukStackEntry* dollar, tukStackEntry& val) {
  constexpr TextPosition kTextStart{1, 1};
  switch (production) {
    case 1:  // document: (empty)
      result_ = node(kTextStart, ValueTypeObject);
      break;
    case 2:  // document: entries
      result_ = entries(kTextStart, *dollar[1].objlist);
      break;
    case 3:  // entries: entry
      val.objlist = scratchList();
      val.objlist->push_back(dollar[1].obj);
      break;
    case 4:  // entries: entries entry
      dollar[1].objlist->push_back(dollar[2].obj);
      break;
    case 5:  // braceBody: LEFTBRACE entries RIGHTBRACE
      val.obj = entries(val.pos, *dollar[2].objlist);
      break;
    case 6:  // braceBody: LEFTBRACE RIGHTBRACE
      val.obj = node(val.pos, ValueTypeObject);
      break;
    case 9:   // entry: assignKey EQUAL numberValue
    case 13:  // entry: assignKey EQUAL braceBody
      val.obj = dollar[3].obj;
      val.obj->Key = dollar[1].str;
      val.obj->SetPos(val.pos.clamped());
      break;
    case 10:  // entry: assignKey EQUAL BOOL
      val.obj = node(val.pos, ValueTypeBool, dollar[1].str, dollar[3].b);
      break;
    case 11:  // entry: assignKey EQUAL NULL
      val.obj = node(val.pos, ValueTypeNil, dollar[1].str);
      break;
    case 7:   // assignKey: IDENTIFIER
    case 8:   // assignKey: STRING
    case 18:  // sectionKey: IDENTIFIER
    case 19:  // sectionKey: STRING
      val.str = key(dollar[1].str);
      break;
    case 12:  // entry: assignKey EQUAL STRING
      val.obj = node(val.pos, ValueTypeString, dollar[1].str, text(dollar[3].str));
      break;
    case 14:  // entry: assignKey EQUAL bracketList
      val.obj = node(val.pos, ValueTypeList, dollar[1].str, keep(*dollar[3].objlist));
      break;
    case 16:  // section: sectionKey braceBody
      val.obj = dollar[2].obj;
      val.obj->Key = dollar[1].str;
      val.obj->SetPos(val.pos.clamped());
      break;
    case 17: {  // section: sectionKey section
      auto** inner = arena_.makeArray<Object*>(1);
      inner[0] = dollar[2].obj;
      val.obj = node(val.pos, ValueTypeObject, dollar[1].str, ObjectList::View(inner, 1));
      break;
    }
    case 20:  // bracketList: LEFTBRACKET listElements RIGHTBRACKET
      val.objlist = dollar[2].objlist;
      break;
    case 21:  // bracketList: LEFTBRACKET RIGHTBRACKET
      val.objlist = scratchList();
      break;
    case 22:  // listElements: listElement
      val.objlist = scratchList();
      val.objlist->push_back(dollar[1].obj);
      break;
    case 23:  // listElements: listElements COMMA listElement
      dollar[1].objlist->push_back(dollar[3].obj);
      break;
    case 26:  // listElement: STRING
      val.obj = node(val.pos, ValueTypeString, {}, text(dollar[1].str));
      break;
    case 27:  // listElement: BOOL
      val.obj = node(val.pos, ValueTypeBool, {}, dollar[1].b);
      break;
    case 28:  // listElement: NULL
      val.obj = node(val.pos, ValueTypeNil);
      break;
    case 29:  // numberValue: integer
      val.obj = node(val.pos, ValueTypeInt, {}, dollar[1].num);
      break;
    case 30:  // numberValue: decimal
      val.obj = node(val.pos, ValueTypeFloat, {}, dollar[1].f);
      break;
    case 31:  // numberValue: integer exponentPart
      number_.clear();
      appendInt(number_, dollar[1].num);
      number_ += dollar[2].str;
      val.obj = exponentFloat(val.pos);
      break;
    case 32:  // numberValue: decimal exponentPart
      number_.clear();
      number::appendFixed6(number_, dollar[1].f);
      number_ += dollar[2].str;
      val.obj = exponentFloat(val.pos);
      break;
    case 33:  // integer: MINUS integer (wrapping, as two's complement does)
      val.num = std::int64_t(0 - std::uint64_t(dollar[2].num));
      break;
    case 35:  // decimal: MINUS decimal
      val.f = dollar[2].f * -1;
      break;
    case 37:  // exponentPart: EPLUS NUMBER
    case 38:  // exponentPart: EMINUS NUMBER
      exponent_ = production == 37 ? "e" : "e-";
      appendInt(exponent_, dollar[2].num);
      val.str = exponent_;
      break;
    default:
      // 15, 24, 25, 34, 36: the value is the first symbol's, which val already holds.
      break;
  }
}

}  // namespace tuk
