#include "walk.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "commands.hpp"
#include "input.hpp"

namespace tuk::cli {

namespace {

// A folder being walked: its path and the names in it still to take, the last taken first.
struct Folder {
  std::string path;
  std::vector<std::string> names;
};

// The names in the folder at path, but those that start with ".", in reverse byte order; or
// nothing, with errno set, when it cannot be read.
std::optional<std::vector<std::string>> namesIn(const std::string& path) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), ::closedir);
  if (!dir) return std::nullopt;
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (!entry) break;
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  }
  if (errno != 0) return std::nullopt;
  std::ranges::sort(names, std::ranges::greater());
  return names;
}

std::string joined(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.ends_with('/')) path += '/';
  path += name;
  return path;
}

// Appends the *.tuk files under the folder to files, depth first, with a stack of the folders
// open so far rather than recursion.
void walk(std::string_view top, std::vector<std::string>& files, int& status) {
  std::vector<Folder> stack;
  const auto enter = [&](std::string path) {
    auto names = namesIn(path);
    if (!names) {
      reportUnreadable(path);
      status = kTrouble;
      return;
    }
    stack.push_back({std::move(path), std::move(*names)});
  };
  enter(std::string(top));
  while (!stack.empty()) {
    Folder& folder = stack.back();
    if (folder.names.empty()) {
      stack.pop_back();
      continue;
    }
    std::string path = joined(folder.path, folder.names.back());
    const bool tuk = folder.names.back().ends_with(".tuk");
    folder.names.pop_back();  // folder may not live past enter, which grows the stack
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) continue;  // gone since it was listed
      reportUnreadable(path);         // a path too long, say
      status = kTrouble;
    } else if (S_ISDIR(st.st_mode)) {
      enter(std::move(path));
    } else if (tuk &&
               (S_ISREG(st.st_mode) ||
                (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)))) {
      files.push_back(std::move(path));
    }
  }
}

}  // namespace

bool isFolder(std::string_view path) {
  struct stat st;
  return path != "-" && ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> filesIn(std::span<const std::string_view> operands, int& status) {
  std::vector<std::string> files;
  for (const std::string_view operand : operands) {
    if (isFolder(operand)) {
      walk(operand, files, status);
    } else {
      files.emplace_back(operand);
    }
  }
  return files;
}

}  // namespace tuk::cli
