// A program that checks a configuration by a schema through the installed schema library.
#include <tuk/parse.hpp>
#include <tuk/schema.hpp>

#include <cstdio>

int main() {
  const tuk::SchemaLoad load = tuk::Schema::Load(
      "field \"port\" {\n  type = \"integer\"\n  min  = 1\n  max  = 65535\n}\n"
      "field \"name\" {\n  type    = \"string\"\n  pattern = \"[a-z]+\"\n}\n");
  if (!load.schema) return 1;
  const tuk::ParseResult parsed = tuk::Parse("port = 70000\nname = \"Web\"\n");
  if (parsed.err) return 1;
  for (const tuk::SchemaProblem& problem : load.schema->Validate(*parsed.root))
    std::printf("%s\n", problem.text().c_str());
  return 0;
}
