/*
 * Builds JSON-RPC 2.0 messages as JSON values and puts them in the form sent, with a length header
 * that tells where the body ends.
 */
#include "lsp/protocol.hpp"

#include <utility>

namespace tuk::lsp {

json resultResponse(const json& id, json result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

json errorResponse(const json& id, ErrorCode code, std::string_view message) {
  return {{"jsonrpc", "2.0"},
          {"id", id},
          {"error", {{"code", int(code)}, {"message", std::string(message)}}}};
}

json notification(std::string_view method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", std::string(method)}, {"params", std::move(params)}};
}

std::string frame(const json& message) {
  // The body is dumped before the header because Content-Length counts its bytes, not characters:
  // "é" adds 2.
  const std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
  std::string out = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  out += body;
  return out;
}

}  // namespace tuk::lsp
