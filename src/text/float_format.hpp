#pragma once

#include <string>

namespace tuk {

// Appends the shortest decimal digits of v that read back to the same double, laid out in plain
// positional notation with a point and at least one digit after it: "1.5", "100.0",
// "0.00000015", "-0.0", and all 309 digits of 1e308. Infinities and NaN are written as
// AppendFloat writes them.
void AppendPositional(std::string& out, double v);

}  // namespace tuk
