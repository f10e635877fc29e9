#include <string>

#include "commands.hpp"
#include "load.hpp"
#include "output.hpp"
#include "terminal_text.hpp"
#include "tuk/json.hpp"

namespace tuk::cli {

// tuk get [-i] FILE KEY...: follows the keys from the root and prints what it finds as a JSON
// member shows it, but a lone string as its raw text.
int getCommand(std::span<const std::string_view> args) {
  const bool insensitive = !args.empty() && args[0] == "-i";
  if (insensitive) args = args.subspan(1);
  if (args.size() < 2) return usageError();
  int status = kOk;
  const auto root = load(args[0], status);
  if (!root) return status;

  const Object* node = root->get();
  std::string notFound = "tuk: not found: ";
  const auto keys = args.subspan(1);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) notFound += " > ";
    appendTerminalSafe(notFound, keys[i]);
    node = node->Get(keys[i], insensitive);
    if (!node) {
      notFound += '\n';
      put(stderr, notFound);
      return kFailed;
    }
  }
  std::string out;
  if (const auto* text = std::get_if<std::string_view>(&node->Value);
      text && node->Type == ValueTypeString && !node->Next) {
    out = *text;
  } else {
    AppendJson(out, *node);
  }
  out += '\n';
  put(stdout, out);
  return kOk;
}

}  // namespace tuk::cli
