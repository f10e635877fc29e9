#include "text/float_format.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "tuk/format.hpp"

namespace tuk {

namespace {

// The shortest round-trip digits of a finite double in exponent form: [-]d[.ddd]e±XX.
struct Scientific {
  char buf[64];
  std::string_view text;

  explicit Scientific(double v) {
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    text = std::string_view(buf, std::size_t(end - buf));
  }
  Scientific(const Scientific&) = delete;  // text points into buf
  Scientific& operator=(const Scientific&) = delete;

  bool negative() const { return text.front() == '-'; }

  // The digits without sign and point.
  std::string digits() const {
    std::string d;
    for (char c : text.substr(negative() ? 1 : 0, text.find('e') - (negative() ? 1 : 0))) {
      if (c != '.') d.push_back(c);
    }
    return d;
  }

  // The decimal exponent of the first digit.
  int exponent() const {
    const std::size_t e = text.find('e');
    int x = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), x);
    return x;
  }
};

// Writes the digits of s in positional notation; pointZero adds ".0" to a whole number.
void appendPlain(std::string& out, const Scientific& s, bool pointZero) {
  const std::string digits = s.digits();
  const int x = s.exponent();
  if (s.negative()) out.push_back('-');
  if (x < 0) {
    out += "0.";
    out.append(std::size_t(-x - 1), '0');
    out += digits;
  } else if (std::size_t(x) + 1 >= digits.size()) {
    out += digits;
    out.append(std::size_t(x) + 1 - digits.size(), '0');
    if (pointZero) out += ".0";
  } else {
    out.append(digits, 0, std::size_t(x) + 1);
    out.push_back('.');
    out.append(digits, std::size_t(x) + 1);
  }
}

bool appendNonFinite(std::string& out, double v) {
  if (std::isnan(v)) {
    out += "NaN";
  } else if (std::isinf(v)) {
    out += v > 0 ? "+Inf" : "-Inf";
  } else {
    return false;
  }
  return true;
}

}  // namespace

void AppendFloat(std::string& out, double v) {
  if (appendNonFinite(out, v)) return;
  const Scientific s(v);
  const int x = s.exponent();
  if (x < -4 || x >= 6) {
    out += s.text;
  } else {
    appendPlain(out, s, false);
  }
}

std::string FormatFloat(double v) {
  std::string out;
  AppendFloat(out, v);
  return out;
}

void AppendPositional(std::string& out, double v) {
  if (!appendNonFinite(out, v)) appendPlain(out, Scientific(v), true);
}

}  // namespace tuk
