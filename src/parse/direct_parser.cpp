#include "parse/direct_parser.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/exponent.hpp"
#include "tuk/tokens.hpp"

namespace tuk {

namespace {

// A key of a body's header: an assignment's key, or one of a section's keys.
struct HeaderKey {
  std::string_view text;
  TextPosition at;
};

// A body whose closing brace is still to come: where its entries start among the open entries,
// and where its header's keys start among the open keys.
struct OpenBody {
  std::size_t firstEntry;
  std::size_t firstKey;
};

class DirectParser {
 public:
  DirectParser(tukLex& lex, TreeBuilder& build) : lex_(lex), build_(build) {}

  Object* run();

 private:
  void advance() { token_ = lex_.Lex(&value_); }
  bool entry();
  bool close();
  Object* number(TextPosition at);
  Object* list(TextPosition at, std::string_view key);
  Object* scalar(TextPosition at, std::string_view key);

  tukLex& lex_;
  TreeBuilder& build_;
  tukSymType value_{};
  int token_ = 0;  // the code of the token in value_, not yet taken
  // The entries of the open bodies, outermost first (and while a list is open, its elements on
  // top); each body's go into the tree when it closes.
  std::vector<Object*> entries_;
  std::vector<HeaderKey> keys_;
  std::vector<OpenBody> open_;
};

Object* DirectParser::run() {
  constexpr TextPosition kTextStart{1, 1};
  advance();
  for (;;) {
    switch (token_) {
      case IDENTIFIER:
      case STRING:
        if (!entry()) return nullptr;
        break;
      case RIGHTBRACE:
        if (!close()) return nullptr;
        break;
      case 0:
        if (!open_.empty()) return nullptr;
        return build_.body(kTextStart, entries_.data(), entries_.size());
      default:
        return nullptr;
    }
  }
}

// An entry, from its first key on: an assignment, or a section whose body it opens.
bool DirectParser::entry() {
  const std::string_view name = value_.str;
  const TextPosition at = value_.pos;
  advance();
  if (token_ != EQUAL) {
    const std::size_t firstKey = keys_.size();
    keys_.push_back({build_.key(name), at});
    while (token_ == IDENTIFIER || token_ == STRING) {
      keys_.push_back({build_.key(value_.str), value_.pos});
      advance();
    }
    if (token_ != LEFTBRACE) return false;
    open_.push_back({entries_.size(), firstKey});
    advance();
    return true;
  }
  const std::string_view key = build_.key(name);
  advance();
  Object* node = nullptr;
  if (token_ == LEFTBRACE) {
    keys_.push_back({key, at});
    open_.push_back({entries_.size(), keys_.size() - 1});
    advance();
    return true;
  }
  if (token_ == LEFTBRACKET) {
    node = list(at, key);
  } else {
    node = scalar(at, key);
  }
  if (!node) return false;
  entries_.push_back(node);
  return true;
}

// The innermost body, at its closing brace: it becomes a node with the last key of its header,
// which each earlier key of a section's header wraps in a node of its own.
bool DirectParser::close() {
  if (open_.empty()) return false;
  const OpenBody body = open_.back();
  open_.pop_back();
  const HeaderKey& last = keys_.back();
  Object* node =
      build_.body(last.at, entries_.data() + body.firstEntry, entries_.size() - body.firstEntry);
  node->Key = last.text;
  for (std::size_t i = keys_.size() - 1; i-- > body.firstKey;)
    node = build_.wrap(keys_[i].at, keys_[i].text, node);
  keys_.resize(body.firstKey);
  entries_.resize(body.firstEntry);
  entries_.push_back(node);
  advance();
  return true;
}

// A string, boolean, null or number at token_, as a node with this key; null if there is none.
Object* DirectParser::scalar(TextPosition at, std::string_view key) {
  Object* node = nullptr;
  switch (token_) {
    case STRING:
      node = build_.node(at, ValueTypeString, key, build_.text(value_.str));
      break;
    case BOOL:
      node = build_.node(at, ValueTypeBool, key, value_.b);
      break;
    case NULL_:
      node = build_.node(at, ValueTypeNil, key);
      break;
    case MINUS:
    case NUMBER:
    case FLOAT:
      node = number(at);
      if (node) node->Key = key;
      return node;
    default:
      return nullptr;
  }
  advance();
  return node;
}

// A number from token_ on: minus signs, an integer or a decimal, and an exponent. Every minus
// negates the value once (an integer wrapping as two's complement does). Null for a number that
// is not complete or whose exponent takes it beyond the double range.
Object* DirectParser::number(TextPosition at) {
  bool negate = false;
  while (token_ == MINUS) {
    negate = !negate;
    advance();
  }
  if (token_ != NUMBER && token_ != FLOAT) return nullptr;
  const bool isInteger = token_ == NUMBER;
  std::int64_t integer = value_.num;
  double decimal = value_.f;
  if (negate) {
    integer = std::int64_t(0 - std::uint64_t(integer));
    decimal = decimal * -1;
  }
  advance();
  if (token_ != EPLUS && token_ != EMINUS) {
    return isInteger ? build_.node(at, ValueTypeInt, {}, integer)
                     : build_.node(at, ValueTypeFloat, {}, decimal);
  }
  const bool negativeExponent = token_ == EMINUS;
  advance();
  if (token_ != NUMBER) return nullptr;
  double v = 0;
  std::string failure;
  const bool scaled = isInteger
                          ? number::scaleInteger(integer, negativeExponent, value_.num, v, failure)
                          : number::scaleDecimal(decimal, negativeExponent, value_.num, v, failure);
  if (!scaled) return nullptr;
  advance();
  return build_.node(at, ValueTypeFloat, {}, v);
}

// A list from its opening bracket at token_: its elements, separated by commas, a comma before
// the closing bracket allowed.
Object* DirectParser::list(TextPosition at, std::string_view key) {
  const std::size_t first = entries_.size();
  advance();
  if (token_ != RIGHTBRACKET) {
    for (;;) {
      Object* element = scalar(value_.pos, {});
      if (!element) return nullptr;
      entries_.push_back(element);
      while (token_ == COMMAEND)
        advance();
      if (token_ == RIGHTBRACKET) break;
      if (token_ != COMMA) return nullptr;
      advance();
    }
  }
  Object* node = build_.node(at, ValueTypeList, key,
                             build_.list(entries_.data() + first, entries_.size() - first));
  entries_.resize(first);
  advance();
  return node;
}

}  // namespace

Object* directParse(tukLex& lex, TreeBuilder& build) {
  return DirectParser(lex, build).run();
}

}  // namespace tuk
