// The subcommands that parse one file and write its whole tree: dump, json and print.
#include <string>

#include "commands.hpp"
#include "load.hpp"
#include "output.hpp"
#include "tuk/json.hpp"
#include "tuk/print.hpp"

namespace tuk::cli {

namespace {

// Loads the one file named by args and writes what write makes of its tree.
template <class Write>
int writeTree(std::span<const std::string_view> args, Write write) {
  if (args.size() != 1) return usageError();
  int status = kOk;
  const auto root = load(args[0], status);
  if (!root) return status;
  std::string out;
  write(out, **root);
  put(stdout, out);
  return kOk;
}

}  // namespace

int dumpCommand(std::span<const std::string_view> args) {
  return writeTree(args, [](std::string& out, const Object& root) {
    out = root.GoString();
    out += '\n';
  });
}

int jsonCommand(std::span<const std::string_view> args) {
  return writeTree(args, [](std::string& out, const Object& root) {
    AppendJson(out, root);
    out += '\n';
  });
}

int printCommand(std::span<const std::string_view> args) {
  return writeTree(args, [](std::string& out, const Object& root) { out = Print(root); });
}

}  // namespace tuk::cli
