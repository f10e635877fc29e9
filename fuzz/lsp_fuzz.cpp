// Feeds any bytes to a language server that has been initialized and has a document open, and
// checks that it goes on answering in well-formed frames: every message it sends carries the
// exact length of its body, and the body is JSON. The first byte chooses how the rest is given:
// as a raw stream cut into reads of a size it also gives, or as bodies, separated by NUL bytes,
// each framed right (so that the fuzzer reaches the methods without learning the framing).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lsp/server.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

std::string framed(std::string_view body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

void check(const std::string& message) {
  constexpr std::string_view kPrefix = "Content-Length: ";
  require(message.starts_with(kPrefix));
  const std::size_t end = message.find("\r\n\r\n");
  require(end != std::string::npos);
  const std::string body = message.substr(end + 4);
  require(message.substr(kPrefix.size(), end - kPrefix.size()) == std::to_string(body.size()));
  require(!tuk::lsp::json::parse(body, nullptr, false).is_discarded());
}

constexpr std::string_view kPreamble[] = {
    R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{"general":)"
    R"({"positionEncodings":["utf-16"]},"textDocument":{"publishDiagnostics":)"
    R"({"relatedInformation":true},"hover":{"contentFormat":["markdown"]}}}}})",
    R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)"
    R"({"uri":"file:///a.tuk","languageId":"tuk","version":1,"text":)"
    R"("# a service\nservice \"web\" {\n  port = 0755\n  retry = [1, 2]\n}\n"}}})",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  tuk::lsp::Server server(check, {.maxMessage = 1 << 16});
  for (const std::string_view m : kPreamble)
    server.feed(framed(m));
  const std::uint8_t mode = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (mode & 1) {
    while (!rest.empty()) {
      const std::size_t nul = rest.find('\0');
      server.feed(framed(rest.substr(0, nul)));
      rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
    }
  } else {
    const std::size_t chunk = (mode >> 1) + 1;
    for (; !rest.empty(); rest.remove_prefix(std::min(chunk, rest.size())))
      server.feed(rest.substr(0, chunk));
  }
  if (server.wantsFlush()) server.flush();
  require(!server.wantsFlush());
  return 0;
}
