#pragma once

#include <string_view>

#include "tuk/parse.hpp"

namespace tuk {

// What Parse gives, from the table engine alone, without the direct parser that Parse tries
// first: for tests and fuzz targets that hold the two to the same trees and errors.
ParseResult ParseWithTables(std::string_view text);

}  // namespace tuk
