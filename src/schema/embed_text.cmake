# Writes the text of the file IN into the C++ file OUT, as the function
# tuk::schema_text::OfSchemas() returning it.
file(READ ${IN} text HEX)
string(LENGTH "${text}" hex_length)
math(EXPR length "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${text}")
file(WRITE ${OUT} "// Made by embed_text.cmake from the schema of schemas; do not edit.\n"
  "#include <string_view>\n\nnamespace tuk::schema_text {\n\n"
  "static constexpr char kText[] = {${bytes} 0};\n\n"
  "std::string_view OfSchemas() { return {kText, ${length}}; }\n\n}  // namespace tuk::schema_text\n")
