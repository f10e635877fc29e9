#include <span>
#include <string>

#include "commands.hpp"
#include "load.hpp"
#include "output.hpp"
#include "terminal_text.hpp"
#include "tuk/json.hpp"

namespace tuk::cli {

namespace {

constexpr Option kGetOptions[] = {
    {"-i", "match keys without regard to case"},
    kCompilerFormOption,
    kJsonFormOption,
};

// Follows the steps (keys, indexes into lists, and numbers that pick one node of a key) from the
// root and prints what they lead to as a JSON member shows it, but a lone string as its raw text.
// A key given several times, or a block given several times, is followed into each of its nodes:
// what the steps lead to is the first such node in the text.
int get(const Arguments& args) {
  const bool insensitive = args.has("-i");
  int status = kOk;
  const auto root = load(args.operands[0], status, reportForm(args));
  if (!root) return status;

  const auto steps = std::span(args.operands).subspan(1);
  const PathEnd end = root->get()->Walk(steps, insensitive);
  const Object* node = end.node;
  if (!node) {
    // Name the steps up to the first that no node reached has.
    std::string notFound = "tuk: not found: ";
    for (std::size_t i = 0; i <= end.steps; ++i) {
      if (i > 0) notFound += " > ";
      appendTerminalSafe(notFound, steps[i]);
    }
    notFound += '\n';
    put(stderr, notFound);
    return kFailed;
  }
  // A node that a number picked out of its key's nodes is shown without those after it.
  Object alone = *node;
  if (end.alone) alone.Next = nullptr;
  std::string out;
  if (const auto* text = std::get_if<std::string_view>(&alone.Value);
      text && alone.Type == ValueTypeString && !alone.Next) {
    out = *text;
  } else {
    AppendJson(out, alone);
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
                     "wins. In a list a KEY is an index: 0 is the first element, -1 the last;\n"
                     "each list of a key given more than once is indexed on its own. In an\n"
                     "object a KEY is a key, even \"0\". A number right after a key given more\n"
                     "than once that is no key or index there picks one of that key's nodes, as\n"
                     "JSON shows them as an array: route 1 match is the match of the second\n"
                     "route block, route -1 the last. A KEY that is not found (an index or\n"
                     "number out of range, or a key in a value that holds none, too): \"tuk: not\n"
                     "found: KEY > KEY...\" on standard error, exit status 1.\n",
        },
    .run = get,
};

}  // namespace tuk::cli
