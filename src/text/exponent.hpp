#pragma once

#include <cstdint>
#include <string>

namespace tuk::number {

// The value of a number written with an exponent, such as 7E+2, -2.5e-3 or 1e5: the mantissa
// (for a decimal, first rounded to six places after the point, half to even) times ten to the
// exponent, or to minus the exponent when negativeExponent is set, correctly rounded to a double.
//
// The result is the one toDouble gives for the written form of the number, the mantissa as an
// integer or with six decimals ("-2.500000e-3"), bit for bit: a value too small for a double is
// a subnormal or a zero with the mantissa's sign, a zero mantissa gives zero whatever the
// exponent, and a value beyond the double range returns false and sets failure to the text that
// toDouble sets for that written form. Most numbers are computed without any text.
bool scaleInteger(std::int64_t mantissa, bool negativeExponent, std::int64_t exponent, double& out,
                  std::string& failure);
bool scaleDecimal(double mantissa, bool negativeExponent, std::int64_t exponent, double& out,
                  std::string& failure);

}  // namespace tuk::number
