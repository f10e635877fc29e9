#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tuk::lsp {

using json = nlohmann::json;

// The error codes of JSON-RPC and of the protocol that this server answers with.
enum class ErrorCode : int {
  ParseError = -32700,
  InvalidRequest = -32600,
  MethodNotFound = -32601,
  InvalidParams = -32602,
  InternalError = -32603,
  ServerNotInitialized = -32002,
  RequestCancelled = -32800,
};

// A response that carries a result.
json resultResponse(const json& id, json result);

// A response that carries an error; id is null when the request's own could not be read.
json errorResponse(const json& id, ErrorCode code, std::string_view message);

json notification(std::string_view method, json params);

// A message as it goes on the wire: its header and its body. Strings that are not UTF-8 (cut
// out of a document in the wrong place) are written with U+FFFD rather than failing.
std::string frame(const json& message);

}  // namespace tuk::lsp
