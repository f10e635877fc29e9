#include "parse/grammar.hpp"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "text/exponent.hpp"

namespace tuk {

ObjectList* tukGrammar::scratchList() {
  if (spareScratchLists_.empty()) return &scratchLists_.emplace_back();
  ObjectList* items = spareScratchLists_.back();
  spareScratchLists_.pop_back();
  return items;
}

// The references of a scratch list, copied into the tree at their exact size; the scratch list
// is emptied and kept for reuse.
ObjectList tukGrammar::keep(ObjectList& items) {
  const ObjectList view = build_.list(items.begin(), items.size());
  items.clear();
  spareScratchLists_.push_back(&items);
  return view;
}

// An object node holding the entries with same-key entries chained. The chains' heads go into
// the tree at their exact size; the entry list is kept for reuse.
Object* tukGrammar::entries(TextPosition at, ObjectList& items) {
  Object* body = build_.body(at, items.begin(), items.size());
  items.clear();
  spareScratchLists_.push_back(&items);
  return body;
}

// A float node for a mantissa (an integer or a decimal) and the signed exponent that
// exponentPart gives. A value beyond the double range fails the parse through the lexer's error
// record; the node then holds 0.
template <class Mantissa>
Object* tukGrammar::exponentFloat(TextPosition at, Mantissa mantissa, std::int64_t exponent) {
  double v = 0;
  std::string failure;
  const bool negative = exponent < 0;
  const std::int64_t size = negative ? -exponent : exponent;
  bool scaled = false;
  if constexpr (std::is_same_v<Mantissa, std::int64_t>) {
    scaled = number::scaleInteger(mantissa, negative, size, v, failure);
  } else {
    scaled = number::scaleDecimal(mantissa, negative, size, v, failure);
  }
  if (!scaled) lex_.Error("Expected float: " + failure);
  return build_.node(at, ValueTypeFloat, {}, v);
}

// Each node records where its key starts, or its value for a node without a key; val.pos is the
// first right-side symbol's. The root starts where the text does.
void tukGrammar::Reduce(int production, const tukStackEntry* dollar, tukStackEntry& val) {
  constexpr TextPosition kTextStart{1, 1};
  switch (production) {
    case 1:  // document: (empty)
      result_ = build_.node(kTextStart, ValueTypeObject);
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
      val.obj = build_.node(val.pos, ValueTypeObject);
      break;
    case 9:   // entry: assignKey EQUAL numberValue
    case 13:  // entry: assignKey EQUAL braceBody
      val.obj = dollar[3].obj;
      val.obj->Key = dollar[1].str;
      val.obj->SetPos(val.pos.clamped());
      break;
    case 10:  // entry: assignKey EQUAL BOOL
      val.obj = build_.node(val.pos, ValueTypeBool, dollar[1].str, dollar[3].b);
      break;
    case 11:  // entry: assignKey EQUAL NULL
      val.obj = build_.node(val.pos, ValueTypeNil, dollar[1].str);
      break;
    case 7:   // assignKey: IDENTIFIER
    case 8:   // assignKey: STRING
    case 18:  // sectionKey: IDENTIFIER
    case 19:  // sectionKey: STRING
      val.str = build_.key(dollar[1].str);
      break;
    case 12:  // entry: assignKey EQUAL STRING
      val.obj = build_.node(val.pos, ValueTypeString, dollar[1].str, build_.text(dollar[3].str));
      break;
    case 14:  // entry: assignKey EQUAL bracketList
      val.obj = build_.node(val.pos, ValueTypeList, dollar[1].str, keep(*dollar[3].objlist));
      break;
    case 16:  // section: sectionKey braceBody
      val.obj = dollar[2].obj;
      val.obj->Key = dollar[1].str;
      val.obj->SetPos(val.pos.clamped());
      break;
    case 17:  // section: sectionKey section
      val.obj = build_.wrap(val.pos, dollar[1].str, dollar[2].obj);
      break;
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
      val.obj = build_.node(val.pos, ValueTypeString, {}, build_.text(dollar[1].str));
      break;
    case 27:  // listElement: BOOL
      val.obj = build_.node(val.pos, ValueTypeBool, {}, dollar[1].b);
      break;
    case 28:  // listElement: NULL
      val.obj = build_.node(val.pos, ValueTypeNil);
      break;
    case 29:  // numberValue: integer
      val.obj = build_.node(val.pos, ValueTypeInt, {}, dollar[1].num);
      break;
    case 30:  // numberValue: decimal
      val.obj = build_.node(val.pos, ValueTypeFloat, {}, dollar[1].f);
      break;
    case 31:  // numberValue: integer exponentPart
      val.obj = exponentFloat(val.pos, dollar[1].num, dollar[2].num);
      break;
    case 32:  // numberValue: decimal exponentPart
      val.obj = exponentFloat(val.pos, dollar[1].f, dollar[2].num);
      break;
    case 33:  // integer: MINUS integer (wrapping, as two's complement does)
      val.num = std::int64_t(0 - std::uint64_t(dollar[2].num));
      break;
    case 35:  // decimal: MINUS decimal
      val.f = dollar[2].f * -1;
      break;
    case 37:  // exponentPart: EPLUS NUMBER
      val.num = dollar[2].num;
      break;
    case 38:  // exponentPart: EMINUS NUMBER (a NUMBER is never negative; "e-0" is "e0")
      val.num = -dollar[2].num;
      break;
    default:
      // 15, 24, 25, 34, 36: the value is the first symbol's, which val already holds.
      break;
  }
}

}  // namespace tuk
