#include <span>
#include <string>

#include "commands.hpp"
#include "load.hpp"
#include "output.hpp"
#include "terminal_text.hpp"
#include "tuk/json.hpp"

namespace tuk::cli {

namespace {

constexpr Option kGetOptions[] = {{"-i", "match keys without regard to case"}};

// Follows the keys from the root and prints what it finds as a JSON member shows it, but a
// lone string as its raw text. A key given several times, or a block given several times, is
// followed into each of its nodes: what the keys lead to is the first such node in the text.
int get(const Arguments& args) {
  const bool insensitive = args.has("-i");
  int status = kOk;
  const auto root = load(args.operands[0], status);
  if (!root) return status;

  const auto keys = std::span(args.operands).subspan(1);
  const Object* node = root->get()->At(keys, insensitive);
  if (!node) {
    // Name the keys up to the first that no path reaches.
    std::string notFound = "tuk: not found: ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i > 0) notFound += " > ";
      appendTerminalSafe(notFound, keys[i]);
      if (!root->get()->At(keys.first(i + 1), insensitive)) break;
    }
    notFound += '\n';
    put(stderr, notFound);
    return kFailed;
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

}  // namespace

const Command kGetCommand{
    .syntax =
        {
            .name = "get",
            .options = kGetOptions,
            .operands = "FILE KEY...",
            .minOperands = 2,
            .maxOperands = kNoLimit,
            .countProblem = "needs a FILE and at least one KEY",
            .about = "Follows the KEYs from the root of FILE's tree, a level each, and prints\n"
                     "what they lead to as JSON (an entry given more than once as an array of\n"
                     "its values), a lone string as its raw text. A key or block given more\n"
                     "than once is searched in each of its nodes; the first match in the text\n"
                     "wins. A KEY that is not found: \"tuk: not found: KEY > KEY...\" on\n"
                     "standard error, exit status 1.\n",
        },
    .run = get,
};

}  // namespace tuk::cli
