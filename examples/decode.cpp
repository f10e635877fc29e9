// Decodes a service configuration such as examples/service.tuk into the program's own structs,
// and reports every problem in it at once (examples/decode.tuk has a few):
//   decode examples/service.tuk
// or prints the schema of those structs, for editors and `tuk check --schema`:
//   decode --schema > config.schema.tuk
#include <tuk/decode.hpp>
#include <tuk/schema_of.hpp>
#include <tuk/tuk.hpp>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Database {
  std::string url;
  int pool_size = 10;
  std::vector<std::chrono::seconds> retry;  // retry = [1, 2, 4, 8]: seconds
};
TUK_FIELDS(Database, (url, tuk::required), pool_size, retry)

struct Service {
  std::uint16_t port = 80;
  int replicas = 1;
  std::chrono::milliseconds timeout{1000};  // 2.5 (seconds) or "2500ms"
  bool debug = false;
  std::optional<std::string> owner;        // null or absent: none
  std::map<std::string, std::string> tls;  // cert, key
  Database database;
  std::map<std::string, std::map<std::string, double>> allow;  // allow "billing" { rate = 1.5e3 }
};
TUK_FIELDS(Service, (port, tuk::required), replicas, timeout, debug, owner, tls, database, allow)

struct Config {
  std::map<std::string, Service> service;  // service "checkout" { ... }, as many as given
  std::string banner;
};
TUK_FIELDS(Config, service, banner)

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: decode FILE | decode --schema\n";
    return 2;
  }
  if (std::string_view(argv[1]) == "--schema") {
    std::cout << tuk::SchemaOf<Config>();
    return 0;
  }
  const tuk::ParseResult parsed = tuk::ParseFile(argv[1]);
  if (parsed.err) {
    if (parsed.err->line > 0) std::cerr << argv[1] << ": ";
    std::cerr << parsed.err->message << '\n';
    return 1;
  }
  // Strict: a key that no field takes is a problem too, most often a typing mistake.
  const auto config = tuk::Decode<Config>(*parsed.root, {.strict = true});
  if (!config) {
    for (const tuk::Problem& problem : config.problems())
      std::cerr << argv[1] << ": " << problem.text() << '\n';
    return 1;
  }
  for (const auto& [name, s] : config->service) {
    std::cout << name << ": port " << s.port << ", " << s.replicas << " replicas, timeout "
              << s.timeout.count() << " ms, debug " << (s.debug ? "on" : "off") << ", owner "
              << s.owner.value_or("none") << '\n';
    std::cout << "  database " << s.database.url << " (pool " << s.database.pool_size
              << "), retries after";
    for (const std::chrono::seconds wait : s.database.retry)
      std::cout << ' ' << wait.count();
    std::cout << " s\n";
    for (const auto& [caller, settings] : s.allow)
      std::cout << "  allows " << caller << " at rate " << settings.at("rate") << '\n';
  }
}
