#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Builders for the text that GoString gives, so that expected trees read as trees.
namespace tuk::test {

inline constexpr std::string_view kNil = "interface {}(nil)";

// A node with a key (written plainly, no escapes needed), a kind number, a rendered value and
// the rendering of its Next.
inline std::string node(std::string_view key, int type, std::string_view value,
                        std::string_view next = "<nil>") {
  std::string s = "*tuk.Object{Key:\"";
  s += key;
  s += "\", Type:0x";
  s += std::to_string(type);
  s += ", Value:";
  s += value;
  s += ", Next:";
  s += next;
  s += "}";
  return s;
}

// A list value of rendered nodes.
inline std::string list(std::initializer_list<std::string> items) {
  if (items.size() == 0) return "[]*tuk.Object(nil)";
  std::string s = "[]*tuk.Object{";
  const char* sep = "";
  for (const auto& item : items) {
    s += sep;
    s += item;
    sep = ", ";
  }
  return s + "}";
}

// The root of a parsed text holding the given entries.
inline std::string root(std::initializer_list<std::string> entries) {
  return node("", 7, list(entries));
}

}  // namespace tuk::test
