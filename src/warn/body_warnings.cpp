#include "warn/body_warnings.hpp"

#include <variant>

#include "warn/case_keys.hpp"
#include "warn/repeated_keys.hpp"

namespace tuk::warn {

void bodyWarnings(const Object& root, std::vector<Warning>& out) {
  std::vector<const Object*> todo{&root};
  while (!todo.empty()) {
    const Object* node = todo.back();
    todo.pop_back();
    const auto* entries = std::get_if<ObjectList>(&node->Value);
    if (node->Type != ValueTypeObject || !entries) continue;
    checkRepeatedKeys(*entries, out);
    checkCaseKeys(*entries, out);
    // Every node of each entry's chain may be a body of its own (a list holds no bodies).
    for (const Object* entry : *entries) {
      for (; entry; entry = entry->Next)
        todo.push_back(entry);
    }
  }
}

}  // namespace tuk::warn
