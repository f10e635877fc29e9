/*
 * Maps a token code to its name, giving an empty view for a code outside the table.
 */
#include <string_view>

#include "tuk/tokens.hpp"

namespace tuk {

std::string_view tukTokenName(int code) {
  // Indexed by code - BOOL, so the names must keep the order of the codes.
  static constexpr std::string_view kNames[] = {
      "BOOL",        "FLOAT",        "NUMBER", "COMMA", "COMMAEND",  "IDENTIFIER",
      "EQUAL",       "NEWLINE",      "STRING", "MINUS", "LEFTBRACE", "RIGHTBRACE",
      "LEFTBRACKET", "RIGHTBRACKET", "PERIOD", "EPLUS", "EMINUS",    "NULL"};
  if (code == 0) return "EOF";
  if (code < BOOL || code > NULL_) return {};
  return kNames[code - BOOL];
}

}  // namespace tuk
