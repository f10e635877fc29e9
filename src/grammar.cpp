#include "grammar.hpp"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

#include "number.hpp"

namespace tuk {

namespace {

void appendInt(std::string& out, std::int64_t v) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

}  // namespace

Object* tukGrammar::node(ValueType type, std::string_view key) {
  Object* o = arena_.make<Object>();
  o->Key = key;
  o->Type = type;
  return o;
}

ObjectList* tukGrammar::list() {
  return arena_.make<ObjectList>(&arena_);
}

ObjectList* tukGrammar::entryList() {
  if (spareEntryLists_.empty()) return &entryLists_.emplace_back();
  ObjectList* items = spareEntryLists_.back();
  spareEntryLists_.pop_back();
  return items;
}

// An object node holding the entries with same-key entries chained. The chains' heads go into
// the tree at their exact size; the entry list is done with and kept for reuse.
Object* tukGrammar::entries(ObjectList& items) {
  const ObjectList heads = items.Flat();
  Object* o = node(ValueTypeObject);
  auto& kept = o->Value.emplace<ObjectList>(&arena_);
  kept.reserve(heads.size());
  for (Object* head : heads)
    kept.push_back(head);
  items = ObjectList();
  spareEntryLists_.push_back(&items);
  return o;
}

// A float node for the mantissa and exponent texts gathered in number_. A value beyond the double
// range fails the parse through the lexer's error record; the node then holds 0.
Object* tukGrammar::exponentFloat() {
  double v = 0;
  std::string failure;
  if (!number::toDouble(number_, v, failure)) lex_.Error("Expected float: " + failure);
  Object* o = node(ValueTypeFloat);
  o->Value = v;
  return o;
}

void tukGrammar::Reduce(int production, const tukSymType* dollar, tukSymType& val) {
  switch (production) {
    case 1:  // document: (empty)
      result_ = node(ValueTypeObject);
      break;
    case 2:  // document: entries
      result_ = entries(*dollar[1].objlist);
      break;
    case 3:  // entries: entry
      val.objlist = entryList();
      val.objlist->push_back(dollar[1].obj);
      break;
    case 4:  // entries: entries entry
      dollar[1].objlist->push_back(dollar[2].obj);
      break;
    case 5:  // braceBody: LEFTBRACE entries RIGHTBRACE
      val.obj = entries(*dollar[2].objlist);
      break;
    case 6:  // braceBody: LEFTBRACE RIGHTBRACE
      val.obj = node(ValueTypeObject);
      break;
    case 9:   // entry: assignKey EQUAL numberValue
    case 13:  // entry: assignKey EQUAL braceBody
      val.obj = dollar[3].obj;
      val.obj->Key = dollar[1].str;
      break;
    case 10:  // entry: assignKey EQUAL BOOL
      val.obj = node(ValueTypeBool, dollar[1].str);
      val.obj->Value = dollar[3].b;
      break;
    case 11:  // entry: assignKey EQUAL NULL
      val.obj = node(ValueTypeNil, dollar[1].str);
      break;
    case 12:  // entry: assignKey EQUAL STRING
      val.obj = node(ValueTypeString, dollar[1].str);
      val.obj->Value = dollar[3].str;
      break;
    case 14:  // entry: assignKey EQUAL bracketList
      val.obj = node(ValueTypeList, dollar[1].str);
      val.obj->Value.emplace<ObjectList>(std::move(*dollar[3].objlist));
      break;
    case 16:  // section: sectionKey braceBody
      val.obj = dollar[2].obj;
      val.obj->Key = dollar[1].str;
      break;
    case 17: {  // section: sectionKey section
      Object* inner = dollar[2].obj;
      val.obj = node(ValueTypeObject, dollar[1].str);
      val.obj->Value.emplace<ObjectList>(&arena_).push_back(inner);
      break;
    }
    case 20:  // bracketList: LEFTBRACKET listElements RIGHTBRACKET
      val.objlist = dollar[2].objlist;
      break;
    case 21:  // bracketList: LEFTBRACKET RIGHTBRACKET
      val.objlist = list();
      break;
    case 22:  // listElements: listElement
      val.objlist = list();
      val.objlist->push_back(dollar[1].obj);
      break;
    case 23:  // listElements: listElements COMMA listElement
      dollar[1].objlist->push_back(dollar[3].obj);
      break;
    case 26:  // listElement: STRING
      val.obj = node(ValueTypeString);
      val.obj->Value = dollar[1].str;
      break;
    case 27:  // listElement: BOOL
      val.obj = node(ValueTypeBool);
      val.obj->Value = dollar[1].b;
      break;
    case 28:  // listElement: NULL
      val.obj = node(ValueTypeNil);
      break;
    case 29:  // numberValue: integer
      val.obj = node(ValueTypeInt);
      val.obj->Value = dollar[1].num;
      break;
    case 30:  // numberValue: decimal
      val.obj = node(ValueTypeFloat);
      val.obj->Value = dollar[1].f;
      break;
    case 31:  // numberValue: integer exponentPart
      number_.clear();
      appendInt(number_, dollar[1].num);
      number_ += dollar[2].str;
      val.obj = exponentFloat();
      break;
    case 32:  // numberValue: decimal exponentPart
      number_.clear();
      number::appendFixed6(number_, dollar[1].f);
      number_ += dollar[2].str;
      val.obj = exponentFloat();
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
      // 7, 8, 18, 19 (keys), 15, 24, 25, 34, 36: the value is the first symbol's, which val
      // already holds.
      break;
  }
}

}  // namespace tuk
