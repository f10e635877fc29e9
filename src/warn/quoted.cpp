#include "warn/quoted.hpp"

#include "tuk/format.hpp"
#include "unicode/utf8.hpp"

namespace tuk::warn {

std::string quoted(std::string_view text) {
  if (text.size() <= kQuotedBytes) return Quote(text);
  // The cut falls between code points: a byte that is not UTF-8 counts as one.
  std::size_t shown = 0;
  for (std::size_t len; (len = utf8::decode(text.substr(shown)).len) <= kQuotedBytes - shown;)
    shown += len;
  std::string out = Quote(text.substr(0, shown));
  out.insert(out.size() - 1, "...");
  return out;
}

}  // namespace tuk::warn
