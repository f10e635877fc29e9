#include "write/print_text.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "text/float_format.hpp"
#include "text/number.hpp"
#include "unicode/unicode.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

void appendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// A heredoc ends at the first line that starts with its marker. The marker is "EOF" and as many
// "X" as it takes to be longer than the run of "X" after "EOF" at the start of any line.
void appendHeredoc(std::string& out, std::string_view text) {
  constexpr std::string_view kBase = "EOF";
  std::size_t xs = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(start, end - start);
    if (line.starts_with(kBase)) {
      const std::size_t run = line.find_first_not_of('X', kBase.size());
      xs = std::max(xs, (run == std::string_view::npos ? line.size() : run) - kBase.size() + 1);
    }
    start = end;
  }
  out += "<<";
  out += kBase;
  out.append(xs, 'X');
  out.push_back('\n');
  out += text;
  out += kBase;
  out.append(xs, 'X');
  out.push_back('\n');
}

bool isIdentifier(std::string_view key) {
  if (key.empty() || key == "true" || key == "false" || key == "null") return false;
  // The first code point must reach the identifier reader: no ASCII digit (a number), and no
  // "-" or "." (tokens of their own).
  const char first = key.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '.') return false;
  while (!key.empty()) {
    const auto [c, len] = utf8::decode(key);
    if (c == utf8::kReplacement && len == 1) return false;
    if (!unicode::isLetter(c) && !unicode::isDigit(c) && c != '_' && c != '-' && c != '.') {
      return false;
    }
    key.remove_prefix(len);
  }
  return true;
}

// Floats whose first significant digit has a decimal exponent in this range are written in plain
// digits. Outside it the plain form grows with the exponent (1e308 takes 309 digits), and an
// exponent form is the shorter one throughout.
constexpr int kMinPlainExponent = -7;
constexpr int kMaxPlainExponent = 20;

// The shortest decimal digits that read back to a finite double, as d1.d2...dk times ten to
// the exponent.
struct ShortestDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;

  explicit ShortestDigits(double v) {
    char buf[32];
    const char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    const char* p = buf;
    negative = *p == '-';
    if (negative) ++p;
    for (; *p != 'e'; ++p) {
      if (*p != '.') digits.push_back(*p);
    }
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, end, exponent);
  }
};

// Whether the number that "-" (when negative), mantissa and exponentText make reads back as
// exactly v. An exponent makes the number through text: a mantissa with a point is written again
// with six places after the point, rounded, an integer mantissa in decimal; the exponent text
// goes after it, and the whole converts to the nearest double.
bool readsBack(bool negative, std::string_view mantissa, std::string_view exponentText, double v) {
  std::string text;
  std::string failure;
  if (mantissa.find('.') != std::string_view::npos) {
    double m = 0;
    if (!number::toDouble(mantissa, m, failure)) return false;
    number::appendFixed6(text, negative ? m * -1 : m);
  } else {
    std::int64_t m = 0;
    if (!number::toInt(mantissa, m, failure)) return false;
    text += std::to_string(negative ? -m : m);
  }
  text += exponentText;
  double back = 0;
  return number::toDouble(text, back, failure) &&
         std::bit_cast<std::uint64_t>(back) == std::bit_cast<std::uint64_t>(v);
}

// Appends v with an exponent where its first digit lies outside the plain range and a form
// reads back exactly: the digits with a point after the first one (d1.d2...dk e x, no point
// for a single digit), else the digits as an integer (d1d2...dk e x-k+1). Returns whether it did.
bool appendExponentForm(std::string& out, double v) {
  if (!std::isfinite(v)) return false;
  const ShortestDigits s(v);
  if (s.exponent >= kMinPlainExponent && s.exponent <= kMaxPlainExponent) return false;
  std::string pointed = s.digits.substr(0, 1);
  if (s.digits.size() > 1) {
    pointed += '.';
    pointed.append(s.digits, 1);
  }
  const std::pair<std::string_view, int> forms[] = {
      {pointed, s.exponent},
      {s.digits, s.exponent - int(s.digits.size()) + 1},
  };
  for (const auto& [mantissa, exponent] : forms) {
    std::string exponentText = exponent < 0 ? "e-" : "e";
    exponentText += std::to_string(std::abs(exponent));
    if (readsBack(s.negative, mantissa, exponentText, v)) {
      if (s.negative) out.push_back('-');
      out += mantissa;
      out += exponentText;
      return true;
    }
  }
  return false;
}

}  // namespace

bool leavesInterpolationOpen(std::string_view text) {
  std::size_t depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 0) {
      if (c == '$' && i + 1 < text.size() && text[i + 1] == '{') {
        depth = 1;
        ++i;
      }
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      --depth;
    }
  }
  return depth > 0;
}

void appendText(std::string& out, std::string_view text) {
  if (leavesInterpolationOpen(text) && (text.empty() || text.back() == '\n')) {
    appendHeredoc(out, text);
  } else {
    appendQuoted(out, text);
  }
}

void appendKey(std::string& out, std::string_view key) {
  if (isIdentifier(key)) {
    out += key;
  } else {
    appendText(out, key);
  }
}

void appendNumber(std::string& out, double v) {
  if (!appendExponentForm(out, v)) AppendPositional(out, v);
}

}  // namespace tuk
