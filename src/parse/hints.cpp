#include "parse/hints.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/exponent.hpp"
#include "text/number.hpp"
#include "text/quoted_token.hpp"
#include "tuk/tokens.hpp"
#include "unicode/unicode.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

void help(Error& error, std::string message, TextPosition at) {
  error.notes.push_back({std::move(message), at.line, at.column, true});
}

bool accepts(const Slip& slip, int code) {
  return slip.expected && slip.expected->accepts(internalToken(code));
}

bool isKey(int code) {
  return code == IDENTIFIER || code == STRING;
}

// The code point at which the lexer gave up on a token ("Invalid identifier": the one that
// cannot start a token), as a byte; 0 when the lexer's error was another.
char unreadable(const Slip& slip) {
  if (!slip.lexed || !slip.lexed->message.ends_with(": Invalid identifier")) return 0;
  const std::size_t at = byteAt(slip.input, slip.tokens.found.start);
  return at < slip.input.size() ? slip.input[at] : 0;
}

// Whether b starts right where a ends, on a's line.
bool glued(const ReadToken& a, const ReadToken& b) {
  return b.start.line == a.start.line && b.start.column == a.start.column + a.length;
}

// "a = 1, b = 2": a comma where a new entry may start.
void commaBetweenEntries(Error& error, const Slip& slip) {
  const ReadToken& found = slip.tokens.found;
  if ((found.code == COMMA || found.code == COMMAEND) && accepts(slip, IDENTIFIER))
    help(error, "entries are not separated by commas: remove this \",\"", found.start);
}

// The value of digits in base, if they are all digits of it and the value fits.
std::optional<std::int64_t> valueIn(std::string_view digits, int base) {
  if (digits.empty() || digits.size() > (base == 16 ? 15u : 62u)) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    int d = base;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d >= base) return std::nullopt;
    value = value * base + d;
  }
  return value;
}

// "0x1F", "0b101": the lexer reads a 0 and a key right after it, which the parser fails on by
// the next token or two.
void radixNumber(Error& error, const Slip& slip) {
  const TokenWindow& w = slip.tokens;
  const ReadToken* read[] = {&w.before[2], &w.before[1], &w.before[0], &w.found};
  for (std::size_t i = 0; i + 1 < std::size(read); ++i) {
    const ReadToken& zero = *read[i];
    const ReadToken& rest = *read[i + 1];
    if (zero.code != NUMBER || zero.number != 0 || zero.length != 1 || rest.code != IDENTIFIER ||
        rest.start.line != zero.start.line || rest.start.column != zero.start.column + 1)
      continue;
    const char mark = rest.text.empty() ? 0 : rest.text[0];
    const int base = mark == 'x' || mark == 'X' ? 16 : mark == 'b' || mark == 'B' ? 2 : 0;
    if (base == 0) continue;
    const std::optional<std::int64_t> value = valueIn(std::string_view(rest.text).substr(1), base);
    if (!value) continue;
    error.at = {zero.start.line, zero.start.column, 1 + rest.length};
    help(error,
         "numbers are written in decimal: write " + std::to_string(*value) + " for 0" + rest.text,
         zero.start);
    return;
  }
}

// "a = +5".
void plusSign(Error& error, const Slip& slip) {
  if (unreadable(slip) != '+') return;
  const std::size_t at = byteAt(slip.input, slip.tokens.found.start) + 1;
  if (at < slip.input.size() && slip.input[at] >= '0' && slip.input[at] <= '9')
    help(error, "a number takes no \"+\" sign: remove it", slip.tokens.found.start);
}

// The digits of the number that starts at p, with the point and the digits after it as the
// lexer reads them ("1.5" of "1.5e3").
std::string_view numberAt(std::string_view input, TextPosition p) {
  const std::string_view text = input.substr(byteAt(input, p));
  std::size_t end = text.find_first_not_of("0123456789");
  if (end < text.size() && text[end] == '.') end = text.find_first_not_of("0123456789", end + 1);
  return text.substr(0, end);
}

// Whether decimal, the digits that the number found is to be written with, make a number that
// tuk reads: an integer within 64 bits, and, as the exponent of a float ("1e09"), a float within
// the double range.
bool readable(const Slip& slip, std::string_view decimal) {
  std::string failure;
  std::int64_t value = 0;
  if (!number::toInt(decimal, value, failure)) return false;
  const int sign = slip.tokens.before[0].code;
  if (sign != EPLUS && sign != EMINUS) return true;
  const ReadToken& mantissa = slip.tokens.before[1];
  double scaled = 0;
  if (mantissa.code == NUMBER)
    return number::scaleInteger(mantissa.number, sign == EMINUS, value, scaled, failure);
  double m = 0;
  return mantissa.code == FLOAT &&
         number::toDouble(numberAt(slip.input, mantissa.start), m, failure) &&
         number::scaleDecimal(m, sign == EMINUS, value, scaled, failure);
}

// "port = 08080": a leading 0 makes a number octal, in which 8 and 9 are no digits. Where the
// decimal number would not be read either (beyond the range), that is no mend.
void leadingZero(Error& error, const Slip& slip) {
  if (!slip.lexed || slip.lexed->message.find(": Expected number: ") == std::string::npos) return;
  const TextPosition start = slip.tokens.found.start;
  std::string_view digits = slip.input.substr(byteAt(slip.input, start));
  digits = digits.substr(0, digits.find_first_not_of("0123456789"));
  if (!digits.starts_with('0') || digits.find_first_of("89") == std::string_view::npos) return;
  const std::string_view decimal = digits.substr(digits.find_first_not_of('0'));
  if (!readable(slip, decimal)) return;
  help(error,
       "a number that starts with 0 is octal, which has no digit 8 or 9: write " +
           std::string(decimal) + " for the decimal number",
       start);
}

// "listen: 8080".
void colonForEqual(Error& error, const Slip& slip) {
  if (unreadable(slip) == ':' && accepts(slip, EQUAL))
    help(error, "a key takes its value after \"=\", not \":\"", slip.tokens.found.start);
}

// "name = 'x'".
void singleQuote(Error& error, const Slip& slip) {
  if (unreadable(slip) == '\'')
    help(error, "strings are quoted with double quotes (\"), not single ones (')",
         slip.tokens.found.start);
}

// "port 8080": a key, then a value that only "=" could have brought in.
void missingEqual(Error& error, const Slip& slip) {
  const TokenWindow& w = slip.tokens;
  const int found = w.found.code;
  const bool value = found == NUMBER || found == FLOAT || found == BOOL || found == NULL_ ||
                     found == MINUS || found == LEFTBRACKET;
  if (value && isKey(w.before[0].code) && accepts(slip, EQUAL) && w.after.code != EQUAL)
    help(error, "put \"=\" between a key and its value", w.found.start);
}

// "a = 1; b = 2": a semicolon where a new entry may start, or after a text that was complete
// before it (the lexer's error then ends the parse, with no syntax error).
void semicolonBetweenEntries(Error& error, const Slip& slip) {
  if (unreadable(slip) == ';' && (!slip.syntax || accepts(slip, IDENTIFIER)))
    help(error, "entries are not separated by semicolons: remove this \";\"",
         slip.tokens.found.start);
}

// A UTF-8 byte-order mark at the start of the text, which starts no token.
void byteOrderMark(Error& error, const Slip& slip) {
  const TextPosition at = slip.tokens.found.start;
  if (slip.input.starts_with("\xEF\xBB\xBF") && at.line == 1 && at.column == 1 &&
      unreadable(slip) != 0)
    help(error, "the file starts with a UTF-8 byte-order mark: save it as UTF-8 without the mark",
         at);
}

// "timeout = 30s", "limit = 1.5GB": the lexer reads a number and a key glued to it, which fails
// where a list wants "," or "]"; or, taken as the start of a section, at the "}" or the end of
// the text that follows it, or at the "=" of the one key after it ("30s\nretries = 3"). Where
// more follows, the key need not be the only slip. A 0 with "x" or "b" is a number in another
// base, not a unit.
void numberWithUnit(Error& error, const Slip& slip) {
  const TokenWindow& w = slip.tokens;
  if (!slip.syntax) return;
  const ReadToken* read[] = {&w.before[2], &w.before[1], &w.before[0], &w.found};
  std::size_t unit = 3;
  if (w.found.code == RIGHTBRACE || (w.found.code == 0 && !w.failed)) unit = 2;
  if (w.found.code == EQUAL && isKey(w.before[0].code)) unit = 1;
  const ReadToken& number = *read[unit - 1];
  const ReadToken& key = *read[unit];
  if (key.code != IDENTIFIER || (number.code != NUMBER && number.code != FLOAT) ||
      !glued(number, key) || !unicode::isLetter(utf8::decode(key.text).cp))
    return;
  const char mark = key.text[0];
  if (number.code == NUMBER && number.number == 0 &&
      (mark == 'x' || mark == 'X' || mark == 'b' || mark == 'B'))
    return;
  // The literal starts with the signs and the mantissa glued before the number ("-1e-30s").
  const std::size_t at = byteAt(slip.input, number.start);
  std::size_t start = at;
  while (start > 0 &&
         std::string_view("0123456789.eE+-").find(slip.input[start - 1]) != std::string_view::npos)
    --start;
  const std::int64_t lead = std::int64_t(at - start);
  const std::string_view literal =
      slip.input.substr(start, std::size_t(lead + number.length) + key.text.size());
  error.at = {number.start.line, number.start.column - lead, lead + number.length + key.length};
  help(error, "a value with a unit is a string: write " + quotedToken(literal),
       {number.start.line, number.start.column - lead});
}

// Whether the key found is a whole value: blanks, then the end of its line, a comment or what
// ends a value in a list or a body follow it.
bool wholeValue(const Slip& slip) {
  const ReadToken& word = slip.tokens.found;
  const std::size_t end = byteAt(slip.input, word.start) + word.text.size();
  std::string_view rest = slip.input.substr(std::min(end, slip.input.size()));
  rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
  return rest.empty() || rest.starts_with("//") || rest.starts_with("/*") ||
         std::string_view("\r\n#,]}").find(rest[0]) != std::string_view::npos;
}

// The keyword that word spells in other letter cases ("True", "NULL"), or that another language
// writes for no value ("nil", "None"); empty for none. A lower-case "none" is left out: it more
// likely names a setting ("compression = none"), which a string says.
std::string_view keywordMeant(std::string_view word) {
  for (const std::string_view keyword : {"true", "false", "null"})
    if (unicode::equalFold(word, keyword)) return keyword;
  if (unicode::equalFold(word, "nil") || word == "None" || word == "NONE") return "null";
  return {};
}

// "debug = True", "host = localhost": a word alone where a value belongs.
void unquotedWord(Error& error, const Slip& slip) {
  const ReadToken& word = slip.tokens.found;
  if (word.code != IDENTIFIER || !accepts(slip, BOOL) || !wholeValue(slip)) return;
  const std::string_view keyword = keywordMeant(word.text);
  if (keyword.empty()) {
    help(error, "strings are quoted: write " + quotedToken(word.text), word.start);
  } else if (unicode::equalFold(word.text, keyword)) {
    help(error,
         "keywords are written in lower case: write " + std::string(keyword) + " for " + word.text,
         word.start);
  } else {
    help(error, "no value is written as null: write null for " + word.text, word.start);
  }
}

// "a = [{ b = 1 }]".
void blockInList(Error& error, const Slip& slip) {
  const TokenWindow& w = slip.tokens;
  if (w.found.code == LEFTBRACE && slip.syntax && slip.syntax->openToken == LEFTBRACKET &&
      (w.before[0].code == LEFTBRACKET || w.before[0].code == COMMA))
    help(error, "lists hold values; use a repeated block", w.found.start);
}

// "true = 1": a keyword where a key may start, and what follows makes it one.
void keywordAsKey(Error& error, const Slip& slip) {
  const TokenWindow& w = slip.tokens;
  if (w.found.code != BOOL && w.found.code != NULL_) return;
  if (!accepts(slip, IDENTIFIER)) return;
  if (w.after.code == LEFTBRACE || (w.after.code == EQUAL && !accepts(slip, EQUAL)))
    help(error,
         w.found.text + " is a keyword: quote it to use it as a key, \"" + w.found.text + "\"",
         w.found.start);
}

}  // namespace

void addHints(Error& error, const Slip& slip) {
  if (slip.lexed) {
    plusSign(error, slip);
    leadingZero(error, slip);
    colonForEqual(error, slip);
    singleQuote(error, slip);
    semicolonBetweenEntries(error, slip);
    byteOrderMark(error, slip);
    return;
  }
  commaBetweenEntries(error, slip);
  radixNumber(error, slip);
  missingEqual(error, slip);
  blockInList(error, slip);
  keywordAsKey(error, slip);
  numberWithUnit(error, slip);
  unquotedWord(error, slip);
}

}  // namespace tuk
