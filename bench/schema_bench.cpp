// Times the check of a document by its schema beside the parse of the same text, interleaved
// round by round so that drift hits both alike, and the check of documents that break a rule at
// every value (10,000 and 100,000 problems, of which the first 1000 are kept): its time should
// grow with the document alone, and what it keeps should not.
//
//   schema_bench SCHEMA FILE [ROUNDS]      (ROUNDS: 20 by default)
#include <tuk/parse.hpp>
#include <tuk/schema.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clock.hpp"

namespace {

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "schema_bench: cannot read %s\n", path);
    std::exit(2);
  }
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

tuk::Schema loadSchema(const std::string& text, const char* name) {
  tuk::SchemaLoad load = tuk::Schema::Load(text);
  if (!load.schema) {
    std::fprintf(stderr, "schema_bench: %s is no schema: %s\n", name,
                 load.err ? load.err->message.c_str() : load.problems.front().text().c_str());
    std::exit(2);
  }
  return *load.schema;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double ms(bench::Stamp d) { return double(d.cpu_ns) / 1e6; }

// The processor time of one check, in milliseconds, and the problems it kept.
double timeCheck(const tuk::Schema& schema, const tuk::Object& root, std::size_t& kept) {
  const bench::Stamp start = bench::Stamp::Now();
  const std::vector<tuk::SchemaProblem> problems = schema.Validate(root);
  const double t = ms(bench::Stamp::Now() - start);
  kept = problems.size();
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: schema_bench SCHEMA FILE [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
  const tuk::Schema schema = loadSchema(readFile(argv[1]), argv[1]);
  const std::string text = readFile(argv[2]);

  std::vector<double> parses, checks;
  std::size_t kept = 0;
  for (int round = 0; round < rounds; ++round) {
    const bench::Stamp start = bench::Stamp::Now();
    const tuk::ParseResult parsed = tuk::Parse(text);
    parses.push_back(ms(bench::Stamp::Now() - start));
    if (!parsed.root) {
      std::fprintf(stderr, "schema_bench: %s: %s\n", argv[2], parsed.err->message.c_str());
      return 1;
    }
    checks.push_back(timeCheck(schema, *parsed.root, kept));
  }
  std::printf("| text | parse (ms) | check (ms) | check / parse | problems |\n|---|---|---|---|---|\n");
  std::printf("| %s, %zu bytes | %.3f | %.3f | %.2f | %zu |\n", argv[2], text.size(),
              median(parses), median(checks), median(checks) / median(parses), kept);

  // Every value breaks the rule: the time per problem found should stay flat.
  const tuk::Schema numbers =
      loadSchema("field \"v\" {\n  type = \"integer\"\n  repeat {}\n}\n", "the numbers' schema");
  std::printf("\n| problems found | kept | check (ms) | per problem found (ns) |\n|---|---|---|---|\n");
  for (const std::size_t n : {10'000u, 100'000u}) {
    std::string doc;
    for (std::size_t i = 0; i < n; ++i) doc += "v = \"x\"\n";
    const tuk::ParseResult parsed = tuk::Parse(doc);
    std::vector<double> times;
    for (int round = 0; round < std::max(3, rounds / 4); ++round)
      times.push_back(timeCheck(numbers, *parsed.root, kept));
    std::printf("| %zu | %zu | %.3f | %.1f |\n", n, kept, median(times),
                median(times) * 1e6 / double(n));
  }
  return 0;
}
