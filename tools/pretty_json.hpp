#pragma once

#include <string>
#include <string_view>

namespace tuk::cli {

// Appends compact JSON (as AppendJson writes it: no space outside strings) laid out for
// reading: each member and element on a line of its own, indented two spaces a level, ": "
// after a key; an empty object or array stays "{}" or "[]". One pass, whatever the depth.
void appendPrettyJson(std::string& out, std::string_view compact);

// Writes compact JSON and a newline to standard output, laid out by appendPrettyJson when pretty.
void putJson(std::string json, bool pretty);

}  // namespace tuk::cli
