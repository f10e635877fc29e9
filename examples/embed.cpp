// Loads a service configuration such as examples/service.tuk and reads typed values from it:
//   embed examples/service.tuk
#include <tuk/tuk.hpp>

#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

// What this program needs to know about its service.
struct Service {
  std::int64_t port = 8080;
  double timeout = 1.0;
  bool debug = false;
  std::string_view cert;  // a view into the tree: valid as long as the tree
  std::vector<std::int64_t> retry;
};

// The entry at the end of a path of keys, or null when a key is missing.
const tuk::Object* find(const tuk::Object* node, std::initializer_list<std::string_view> keys) {
  for (const std::string_view key : keys)
    node = node ? node->Get(key) : nullptr;
  return node;
}

// Reads the service "checkout". A setting that is missing keeps its default; one of the wrong
// kind is an error, with the message that the accessor gives.
tuk::Checked<Service> readService(const tuk::Object& root) {
  using Result = tuk::Checked<Service>;
  const tuk::Object* s = find(&root, {"service", "checkout"});
  if (!s) return Result::Failure("no service \"checkout\"");
  Service out;
  if (const tuk::Object* node = s->Get("port")) {
    const auto port = node->AsInt();
    if (!port) return Result::Failure(port.error());
    out.port = *port;
  }
  if (const tuk::Object* node = s->Get("timeout")) {
    const auto timeout = node->AsFloat();
    if (!timeout) return Result::Failure(timeout.error());
    out.timeout = *timeout;
  }
  // Settings that may as well fall back on their default whatever is written.
  if (const tuk::Object* node = s->Get("debug")) out.debug = node->AsBool().value_or(false);
  if (const tuk::Object* node = find(s, {"tls", "cert"})) out.cert = node->AsString().value_or("");
  if (const tuk::Object* node = find(s, {"database", "retry"})) {
    const auto retry = node->AsList();
    if (!retry) return Result::Failure(retry.error());
    for (const tuk::Object* element : *retry) {
      const auto seconds = element->AsInt();
      if (!seconds) return Result::Failure(seconds.error());
      out.retry.push_back(*seconds);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: embed FILE\n";
    return 2;
  }
  const tuk::ParseResult parsed = tuk::ParseFile(argv[1]);
  if (parsed.err) {
    // A read failure names the file itself (its line is 0); a parse error names the position.
    if (parsed.err->line > 0) std::cerr << argv[1] << ": ";
    std::cerr << parsed.err->message << '\n';
    return 1;
  }
  const auto service = readService(*parsed.root);
  if (!service) {
    std::cerr << argv[1] << ": " << service.error() << '\n';
    return 1;
  }
  std::cout << "checkout listens on port " << service->port << ", timeout " << service->timeout
            << " s, debug " << (service->debug ? "on" : "off") << '\n'
            << "certificate: " << service->cert << '\n'
            << "database retries after";
  for (const std::int64_t seconds : service->retry)
    std::cout << ' ' << seconds;
  std::cout << " seconds\n";
}
