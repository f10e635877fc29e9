/*
 * Checks a JSON text strictly and flattens it into one array of values in document order, with
 * decoded strings and number texts copied into a shared buffer. Read runs a Reader once: its main
 * loop switches between expecting a key, a value or what follows a value, while pos_ moves forward
 * through the text. Open containers are kept as a stack of indexes, so nesting needs no recursion.
 * A value is pushed as soon as it starts and completed once read; the first failure stops the
 * reading and leaves its message and place in err_.
 */
#include "import/json_reader.hpp"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "unicode/utf8.hpp"

namespace tuk::json {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kShownWord = 20;  // bytes of a word that an error shows

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes the lowest hex digits of v, as many as asked, highest first and padded with zeros: 0xA
// with 4 digits gives 000A.
void appendHex(std::string& out, unsigned v, int digits) {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out.push_back(kHex[(v >> shift) & 0xF]);
}

// "U+000A": how an error names a code point that should not be shown as it is.
std::string codePointName(char32_t c) {
  std::string out = "U+";
  appendHex(out, unsigned(c), 4);
  return out;
}

// The pieces one after another: a message built by appending, as "literal" + std::string makes
// g++ warn falsely at -O3.
std::string join(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (const std::string_view p : pieces)
    out += p;
  return out;
}

// Good for one run, which moves the document or the error out. Methods that return bool give false
// only after err_ is set.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  ReadResult run() {
    // Offsets still count from the start of the text, so a value's at includes the bytes of a
    // skipped mark.
    if (text_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
    if (!readAll()) return {{}, std::move(err_)};
    return {std::move(doc_), std::nullopt};
  }

 private:
  // What the grammar allows at pos_. An object cycles through kKey, kValue and kAfterValue, an
  // array through the last two.
  enum class Expect { kValue, kKey, kAfterValue };

  bool readAll() {
    Expect expect = Expect::kValue;
    for (;;) {
      skipSpace();
      switch (expect) {
        case Expect::kValue:
          if (!beginValue(expect)) return false;
          break;
        case Expect::kKey:
          if (peek() != '"')
            return fail(join({"expected a key in double quotes; found ", found()}));
          if (!readString(true)) return false;
          // Members are counted here, by their keys, because push counts only array elements. The
          // object is looked up by index, as reading the key may have moved the values.
          ++doc_.values[open_.back()].count;
          skipSpace();
          if (peek() != ':') return fail(join({"expected \":\" after the key; found ", found()}));
          ++pos_;
          expect = Expect::kValue;
          break;
        case Expect::kAfterValue: {
          // With nothing open the top level value is complete, so only the end of the text may
          // follow.
          if (open_.empty()) {
            if (pos_ == text_.size()) return true;
            return fail(join({"expected the end of the text; found ", found()}));
          }
          const bool object = doc_.values[open_.back()].kind == Kind::kObject;
          const char close = object ? '}' : ']';
          if (peek() == ',') {
            ++pos_;
            // Neither of these states accepts a closing bracket, which is what rejects a trailing
            // comma: in [1,] the "]" is met where a value is expected.
            expect = object ? Expect::kKey : Expect::kValue;
          } else if (peek() == close) {
            ++pos_;
            closeContainer();
          } else {
            return fail(join(
                {object ? "expected \",\" or \"}\"; found " : "expected \",\" or \"]\"; found ",
                 found()}));
          }
          break;
        }
      }
    }
  }

  // Reads a scalar whole, or opens a container (and closes it again when it is empty); sets
  // what comes next.
  bool beginValue(Expect& expect) {
    const char c = peek();
    expect = Expect::kAfterValue;
    if (c == '{' || c == '[') {
      const bool object = c == '{';
      open_.push_back(push(object ? Kind::kObject : Kind::kArray));
      ++pos_;
      skipSpace();
      // An empty container must be recognised here, since the states for a key or a value would
      // refuse its closing bracket.
      if (peek() == (object ? '}' : ']')) {
        ++pos_;
        closeContainer();
      } else {
        expect = object ? Expect::kKey : Expect::kValue;
      }
      return true;
    }
    if (c == '"') return readString(false);
    if (c == '-' || isDigit(c)) return readNumber();
    // The whole run of word bytes is compared, so "nullx" is refused rather than read as null with
    // something after it.
    const std::string_view w = word();
    if (w == "true" || w == "false" || w == "null") {
      push(w == "null" ? Kind::kNull : w == "true" ? Kind::kTrue : Kind::kFalse);
      pos_ += w.size();
      return true;
    }
    return fail(join({"expected a value; found ", found()}));
  }

  // Adds a value that starts here, counted as an element of the array it stands in.
  std::size_t push(Kind kind, bool isKey = false) {
    // An index is handed out instead of a pointer because later pushes may move the values.
    const std::size_t index = doc_.values.size();
    Value v;
    v.kind = kind;
    v.isKey = isKey;
    v.at = pos_;
    // Final for a scalar or a key; a container's is set again when it closes.
    v.end = index + 1;
    v.parent = open_.empty() ? index : open_.back();
    if (!open_.empty() && !isKey && doc_.values[open_.back()].kind == Kind::kArray) {
      ++doc_.values[open_.back()].count;
    }
    doc_.values.push_back(v);
    return index;
  }

  void closeContainer() {
    // Everything pushed since the container opened lies inside it. In [1,[2]] the inner array at
    // index 2 and the outer at 0 both get end 4.
    doc_.values[open_.back()].end = doc_.values.size();
    open_.pop_back();
  }

  bool readString(bool isKey) {
    // Pushed before pos_ passes the opening quote, so that at names the quote itself.
    const std::size_t index = push(Kind::kString, isKey);
    std::string& out = doc_.strings;
    const std::size_t begin = out.size();
    const std::size_t quote = pos_++;
    for (;;) {
      const std::size_t run = pos_;
      // Plain ASCII is scanned as a run and appended in one go; the loop stops at whatever needs a
      // check or a decoding.
      while (pos_ < text_.size()) {
        const auto b = static_cast<unsigned char>(text_[pos_]);
        if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
        ++pos_;
      }
      out.append(text_.substr(run, pos_ - run));
      // The error points at the opening quote, since the end of the text would not show which
      // string is open.
      if (pos_ == text_.size()) return fail("a string is never closed", quote);
      const auto b = static_cast<unsigned char>(text_[pos_]);
      if (b == '"') break;
      if (b == '\\') {
        if (!readEscape(quote)) return false;
      } else if (b < 0x20) {
        return fail(join({"unescaped control character ", codePointName(b), " in a string"}));
      } else {
        const auto [c, len] = utf8::decode(text_.substr(pos_));
        // The length tells a bad byte from a real U+FFFD in the text, which decodes to the same
        // code point but takes three bytes.
        if (c == utf8::kReplacement && len == 1) {
          std::string message = "invalid UTF-8 in a string: byte 0x";
          appendHex(message, b, 2);
          return fail(std::move(message));
        }
        out.append(text_.substr(pos_, len));
        pos_ += len;
      }
    }
    ++pos_;
    // The size is that of the decoded bytes, so an escape such as \n counts as one.
    doc_.values[index].begin = begin;
    doc_.values[index].size = out.size() - begin;
    return true;
  }

  // Reads the escape at pos_ (a backslash) into the strings.
  bool readEscape(std::size_t quote) {
    const std::size_t start = pos_;
    if (pos_ + 1 == text_.size()) return fail("a string is never closed", quote);
    const char e = text_[pos_ + 1];
    // The two tables pair up by position: "n" is at 5 in kFrom, and kTo has the newline at 5.
    constexpr std::string_view kFrom = "\"\\/bfnrt";
    constexpr std::string_view kTo = "\"\\/\b\f\n\r\t";
    if (const std::size_t k = kFrom.find(e); k != std::string_view::npos) {
      doc_.strings.push_back(kTo[k]);
      pos_ += 2;
      return true;
    }
    if (e != 'u') {
      std::string message = "invalid escape \"\\";
      const std::size_t len = utf8::decode(text_.substr(pos_ + 1)).len;
      message.append(text_.substr(pos_ + 1, len));
      message += '"';
      return fail(std::move(message));
    }
    int unit = hexUnit(pos_);
    if (unit < 0) return fail("invalid escape: \\u takes four hex digits");
    // From here pos_ is past the escape, so the surrogate errors below pass start to point back at
    // its backslash.
    pos_ += 6;
    char32_t c = char32_t(unit);
    if (c >= 0xDC00 && c <= 0xDFFF) {
      return fail(join({"invalid escape \"", text_.substr(start, 6),
                        "\": a low surrogate with no high surrogate before it"}),
                  start);
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      const int low = text_.substr(pos_).starts_with("\\u") ? hexUnit(pos_) : -1;
      // A missing or malformed second escape gives -1, which falls below the range and fails here
      // too.
      if (low < 0xDC00 || low > 0xDFFF) {
        return fail(join({"invalid escape \"", text_.substr(start, 6),
                          "\": a high surrogate with no low surrogate after it"}),
                    start);
      }
      c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(low) - 0xDC00);
      pos_ += 6;
    }
    utf8::append(doc_.strings, c);
    return true;
  }

  // The value of the four hex digits after the "\u" at at, or -1.
  int hexUnit(std::size_t at) const {
    // Six bytes are the backslash, the "u" and the four digits. Callers pass a position within the
    // text, so the subtraction cannot wrap.
    if (text_.size() - at < 6) return -1;
    int v = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
      const int d = hexDigit(text_[i]);
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    return v;
  }

  bool readNumber() {
    const std::size_t index = push(Kind::kNumber);
    const std::size_t start = pos_;
    if (peek() == '-') ++pos_;
    // Only a number with a minus sign can fail here, because beginValue otherwise comes with a
    // digit at pos_.
    if (!isDigit(peek())) return fail("invalid number: expected a digit after \"-\"");
    // A lone zero is fine, as in 0 or -0.5; 01 and -01 are refused.
    if (peek() == '0' && isDigit(peekAt(pos_ + 1))) {
      return fail("invalid number: a leading zero is not allowed");
    }
    skipDigits();
    bool integral = true;
    if (peek() == '.') {
      ++pos_;
      if (!isDigit(peek())) return fail("invalid number: expected a digit after \".\"");
      skipDigits();
      integral = false;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      if (!isDigit(peek())) return fail("invalid number: expected a digit in the exponent");
      skipDigits();
      integral = false;
    }
    // Nothing is pushed after the number itself, so this reference stays valid. The text is copied
    // unconverted, sign included, and integral is false even for 1.0 or 1e3.
    Value& v = doc_.values[index];
    v.integral = integral;
    v.begin = doc_.strings.size();
    v.size = pos_ - start;
    doc_.strings.append(text_.substr(start, pos_ - start));
    return true;
  }

  void skipDigits() {
    while (isDigit(peek()))
      ++pos_;
  }

  void skipSpace() {
    while (pos_ < text_.size() && isSpace(text_[pos_]))
      ++pos_;
  }

  char peek() const { return peekAt(pos_); }
  // The zero byte past the end matches no token, so callers need no bounds check. A real zero byte
  // in the text fails the same comparisons, and found() tells the two apart by pos_.
  char peekAt(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  // The run of letters, digits and "_" from pos_.
  std::string_view word() const {
    std::size_t end = pos_;
    while (end < text_.size() && isWordByte(text_[end]))
      ++end;
    return text_.substr(pos_, end - pos_);
  }

  // What stands at pos_, for "found ...": a word whole (cut when long), a code point quoted,
  // a control character or a byte that is not UTF-8 by its number, or the end of the text.
  std::string found() const {
    if (pos_ == text_.size()) return "the end of the text";
    if (const std::string_view w = word(); !w.empty()) {
      std::string out = "\"";
      // Word bytes are ASCII, so the cut cannot split a code point.
      out.append(w.substr(0, kShownWord));
      if (w.size() > kShownWord) out += "...";
      out += '"';
      return out;
    }
    const auto [c, len] = utf8::decode(text_.substr(pos_));
    if (c == utf8::kReplacement && len == 1) {
      std::string out = "byte 0x";
      appendHex(out, static_cast<unsigned char>(text_[pos_]), 2);
      return out;
    }
    if (c < 0x20 || c == 0x7F) return codePointName(c);
    std::string out = "\"";
    out.append(text_.substr(pos_, len));
    out += '"';
    return out;
  }

  // Returns false so that a caller can fail in one return statement. The overload with a position
  // serves errors that belong to an earlier byte than pos_.
  bool fail(std::string message) { return fail(std::move(message), pos_); }
  bool fail(std::string message, std::size_t at) {
    err_ = Problem{std::move(message), at};
    return false;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  Document doc_;
  std::vector<std::size_t> open_;  // the containers not yet closed, outermost first
  std::optional<Problem> err_;
};

}  // namespace

ReadResult Read(std::string_view text) {
  return Reader(text).run();
}

}  // namespace tuk::json
