/*
 * Drives a server in memory as an editor would: free functions build the JSON-RPC messages,
 * Session frames them and feeds the bytes in, and a callback gathers what the server sends.
 * Replies wait in sent_, still framed, until take() checks and parses them. initialize() does the
 * handshake and drops its replies, so that later calls to take() or ask() show just what a test
 * provoked.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lsp/server.hpp"

// A server driven as a client would drive it, and the messages of the protocol that tests send
// and expect.
namespace tuk::lsp::fixture {

// The length counts the bytes of the body, not its characters, and leaves out the header: "{}" is
// announced as 2.
inline std::string framed(std::string_view body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

inline json request(const json& id, std::string_view method, json params = json::object()) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

inline json notice(std::string_view method, json params = json::object()) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

inline json position(std::int64_t line, std::int64_t character) {
  return {{"line", line}, {"character", character}};
}

inline json range(std::int64_t l1, std::int64_t c1, std::int64_t l2, std::int64_t c2) {
  return {{"start", position(l1, c1)}, {"end", position(l2, c2)}};
}

inline json result(const json& id, json value) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(value)}};
}

inline json published(std::string_view uri, std::int64_t version, json diagnostics) {
  return notice("textDocument/publishDiagnostics",
                {{"uri", uri}, {"version", version}, {"diagnostics", std::move(diagnostics)}});
}

inline json textDocument(std::string_view uri = "file:///a.tuk") {
  return {{"uri", uri}};
}

inline constexpr std::string_view kUri = "file:///a.tuk";

using Messages = std::vector<json>;

// A server and the messages it sent, read back from their frames.
class Session {
 public:
  // The callback holds this, so the Session must stay where it was built for as long as the server
  // can send.
  explicit Session(Server::Options options = {})
      : server_([this](std::string message) { sent_.push_back(std::move(message)); }, options) {}

  Server& server() { return server_; }

  void raw(std::string_view bytes) { server_.feed(bytes); }
  void send(const json& message) { raw(framed(message.dump())); }

  void initialize(json capabilities = json::object()) {
    // Id 0 cannot collide with those of ask(), which start at 1.
    send(request(0, "initialize", {{"capabilities", std::move(capabilities)}}));
    send(notice("initialized"));
    take();
  }
  void open(std::string_view text, std::int64_t version = 1) { openAt(kUri, text, version); }
  void openAt(std::string_view uri, std::string_view text, std::int64_t version = 1) {
    send(notice("textDocument/didOpen",
                {{"textDocument",
                  {{"uri", uri}, {"languageId", "tuk"}, {"version", version}, {"text", text}}}}));
  }
  void change(std::int64_t version, json changes) { changeAt(kUri, version, std::move(changes)); }
  // The changes go out as contentChanges unaltered, so the caller passes an array even for a
  // single change.
  void changeAt(std::string_view uri, std::int64_t version, json changes) {
    send(notice("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                           {"contentChanges", std::move(changes)}}));
  }

  // The messages sent since the last call; each must be framed with its exact length.
  std::vector<json> take() {
    std::vector<json> out;
    for (const std::string& m : sent_) {
      const std::size_t end = m.find("\r\n\r\n");
      EXPECT_NE(end, std::string::npos) << m;
      const std::string body = m.substr(end + 4);
      // The header must be this one field, and all that follows it counts as body, so two frames
      // sent in one string would fail here.
      EXPECT_EQ(m.substr(0, end), "Content-Length: " + std::to_string(body.size()));
      out.push_back(json::parse(body));
    }
    sent_.clear();
    return out;
  }

  // Sends a request and returns the messages up to its answer, which is last.
  std::vector<json> ask(std::string_view method, json params) {
    // Messages not yet taken come ahead of the answer, and the answer is among them only if the
    // server sends it before send() returns.
    send(request(++id_, method, std::move(params)));
    return take();
  }

 private:
  Server server_;
  std::vector<std::string> sent_;
  int id_ = 0;
};

}  // namespace tuk::lsp::fixture
