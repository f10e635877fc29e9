/*
 * Turns the client's initialize parameters into a few plain settings. Each capability is looked up
 * by its path of keys and its type is checked before it is read, so a missing or odd one leaves
 * the default in place instead of throwing.
 */
#include "lsp/client_settings.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace tuk::lsp {

namespace {

// The value at a path of object keys, or null when the path leads nowhere.
const json* at(const json& object, std::initializer_list<std::string_view> path) {
  // The result points into the object passed in and is valid only as long as that is. An empty
  // path gives the object itself.
  const json* j = &object;
  for (const std::string_view key : path) {
    if (!j->is_object()) return nullptr;
    const auto it = j->find(key);
    if (it == j->end()) return nullptr;
    j = &*it;
  }
  return j;
}

}  // namespace

std::string_view encodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf8:
      return "utf-8";
    case Encoding::Utf16:
      // Shares the return after the switch, which also answers for a value outside the
      // enumeration.
      break;
    case Encoding::Utf32:
      return "utf-32";
  }
  return "utf-16";
}

ClientSettings readClientSettings(const json& params) {
  ClientSettings settings;
  if (const json* encodings = at(params, {"capabilities", "general", "positionEncodings"});
      encodings && encodings->is_array()) {
    // The client's order decides, not that of the known array: ["utf-32", "utf-8"] gives UTF-32.
    // Names not known here are skipped.
    for (const json& e : *encodings) {
      if (!e.is_string()) continue;
      const auto& name = e.get_ref<const std::string&>();
      const Encoding known[] = {Encoding::Utf8, Encoding::Utf16, Encoding::Utf32};
      const auto* found = std::find_if(std::begin(known), std::end(known),
                                       [&](Encoding k) { return encodingName(k) == name; });
      if (found != std::end(known)) {
        settings.encoding = *found;
        break;
      }
    }
  }
  const json* related =
      at(params, {"capabilities", "textDocument", "publishDiagnostics", "relatedInformation"});
  settings.relatedInformation = related && related->is_boolean() && related->get<bool>();
  const json* snippets = at(
      params, {"capabilities", "textDocument", "completion", "completionItem", "snippetSupport"});
  settings.snippets = snippets && snippets->is_boolean() && snippets->get<bool>();
  if (const json* formats = at(params, {"capabilities", "textDocument", "hover", "contentFormat"});
      formats && formats->is_array()) {
    for (const json& f : *formats) {
      // An element that is not a string equals neither word, so it needs no type check of its own.
      if (f == "markdown" || f == "plaintext") {
        settings.markdownHover = f == "markdown";
        break;
      }
    }
  }
  return settings;
}

}  // namespace tuk::lsp
