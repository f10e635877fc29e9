#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "lsp/line_index.hpp"
#include "lsp/protocol.hpp"

namespace tuk::lsp {

// Thrown by the readers below when a message's params lack a member or hold one of the wrong
// type; a request is then answered with InvalidParams, a notification is dropped.
struct InvalidParams : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Range {
  Position start;
  Position end;
};

// The readers take client JSON by reference and never copy it: what they return refers into it.
const json& member(const json& object, std::string_view key);
std::string_view stringMember(const json& object, std::string_view key);
// An integer member, negative or not; one beyond 64 bits is clamped.
std::int64_t integerMember(const json& object, std::string_view key);
Position positionOf(const json& position);
Range rangeOf(const json& range);
// params.textDocument.uri
std::string_view documentUri(const json& params);

}  // namespace tuk::lsp
