#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lsp/byte_range.hpp"
#include "tuk/schema.hpp"

namespace tuk::lsp {

// What a tooltip shows over a key or a value.
struct Hover {
  std::string markdown;
  ByteRange range;  // the key, the scalar (all its tokens) or the bracket, brace or comma
};

// Over a key of an assignment or of a section's header, or over a value: its path from the top,
// keys joined by "." (`service.web.port`; a key that is not a plain word of letters, digits, "_"
// and "-" is quoted, `"any key".x`; a list element adds its index, `retry[2]`), then what the
// value is (integer, float, string, boolean, null, list of N, block), and for a key that its
// body gives more than once, how often (block, one of 3 in this body). A path deeper than 64
// keys shows the innermost 64 after "…". Nothing over white space, a comment or "=", and when
// the text does not parse. With a schema, a key that it has a field for (and a value of such a
// key) also shows what the schema says of the field (field_docs.hpp).
std::optional<Hover> hover(std::string_view text, std::size_t offset,
                           const Schema* schema = nullptr);

}  // namespace tuk::lsp
