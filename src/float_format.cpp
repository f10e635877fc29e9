/*
 * Writes a double in the fewest digits that read back to the same value, plainly for decimal
 * exponents from -4 to 5 and in exponent form beyond them.
 */
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "tuk/format.hpp"

namespace tuk {

void AppendFloat(std::string& out, double v) {
  if (std::isnan(v)) {
    out += "NaN";
    return;
  }
  if (std::isinf(v)) {
    out += v > 0 ? "+Inf" : "-Inf";
    return;
  }
  // The shortest round-trip digits in exponent form: [-]d[.ddd]e±XX.
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
  const std::string_view sci(buf, std::size_t(end - buf));
  const std::size_t e = sci.find('e');
  int x = 0;
  // from_chars accepts a minus sign but no plus, so a "+" is stepped over.
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), end, x);
  if (x < -4 || x >= 6) {
    out += sci;
    return;
  }
  const bool negative = sci.front() == '-';
  std::string digits;
  for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits.push_back(c);
  }
  if (negative) out.push_back('-');
  if (x < 0) {
    out += "0.";
    // For 1.5e-04, x is -4: three zeros, then "15", give 0.00015.
    out.append(std::size_t(-x - 1), '0');
    out += digits;
  } else if (std::size_t(x) + 1 >= digits.size()) {
    out += digits;
    // For 1.2e+03 the digits "12" get two zeros: 1200.
    out.append(std::size_t(x) + 1 - digits.size(), '0');
  } else {
    // For 1.25e+01 the point follows two digits: 12.5.
    out.append(digits, 0, std::size_t(x) + 1);
    out.push_back('.');
    out.append(digits, std::size_t(x) + 1);
  }
}

std::string FormatFloat(double v) {
  std::string out;
  AppendFloat(out, v);
  return out;
}

}  // namespace tuk
