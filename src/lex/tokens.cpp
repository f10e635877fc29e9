/*
 * Turns lexer token codes into printable names, and appends the value that a token carries to a
 * string.
 */
#include <string>
#include <string_view>

#include "tuk/format.hpp"

#include "tuk/tokens.hpp"

namespace tuk {

std::string_view tukTokenName(int code) {
  static constexpr std::string_view kNames[] = {
      "BOOL",        "FLOAT",        "NUMBER", "COMMA", "COMMAEND",  "IDENTIFIER",
      "EQUAL",       "NEWLINE",      "STRING", "MINUS", "LEFTBRACE", "RIGHTBRACE",
      "LEFTBRACKET", "RIGHTBRACKET", "PERIOD", "EPLUS", "EMINUS",    "NULL"};
  if (code == 0) return "EOF";
  if (code < BOOL || code > NULL_) return {};
  // The table runs in code order from BOOL: BOOL + 2 gives index 2, NUMBER.
  return kNames[code - BOOL];
}

bool AppendTokenValue(std::string& out, int code, const tukSymType& v) {
  switch (code) {
    case IDENTIFIER:
    case STRING:
    case NULL_:
      AppendQuoted(out, v.str);
      return true;
    case BOOL:
      out += v.b ? "true" : "false";
      return true;
    case NUMBER:
      out += std::to_string(v.num);
      return true;
    case FLOAT:
      AppendFloat(out, v.f);
      return true;
    // Other tokens carry no value: out stays unchanged and false tells the caller so.
    default:
      return false;
  }
}

}  // namespace tuk
