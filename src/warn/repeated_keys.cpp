/*
 * Walks each same-key chain from its head and compares later nodes with that head alone, so a
 * number given three times yields two warnings, both noting the first place.
 */
#include "warn/repeated_keys.hpp"

#include "warn/quoted.hpp"
#include "warn/warning.hpp"

namespace tuk::warn {

void checkRepeatedKeys(const ObjectList& entries, std::vector<Warning>& out) {
  for (const Object* first : entries) {
    if (!first) continue;
    for (const Object* again = first->Next; again; again = again->Next) {
      if (first->Type == ValueTypeObject && again->Type == ValueTypeObject) continue;
      out.push_back(warningWithNote(quoted(again->Key) + " is given more than once in this body",
                                    placeOf(*again), "first given here", placeOf(*first)));
    }
  }
}

}  // namespace tuk::warn
