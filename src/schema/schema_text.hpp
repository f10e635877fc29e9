#pragma once

#include <string_view>

namespace tuk::schema_text {

// The text of the schema of schemas (schemas/schema.tuk), compiled in.
std::string_view OfSchemas();

}  // namespace tuk::schema_text
