#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tuk::cli {

// Whether path names a folder (through symbolic links).
bool isFolder(std::string_view path);

// The files the operands name: an operand that is a folder stands for the *.tuk regular files
// in it and its subfolders, each folder's entries in byte order of their names, a subfolder's
// files where its name falls; any other operand ("-" included) stands for itself, whatever its
// name. In a folder, names that start with "." are skipped, and a symbolic link is taken when
// it leads to a *.tuk regular file but never followed into a folder, so no walk can loop. A
// folder that cannot be read is reported ("tuk: cannot read FOLDER: REASON") and sets status
// to kTrouble; the walk goes on.
std::vector<std::string> filesIn(std::span<const std::string_view> operands, int& status);

}  // namespace tuk::cli
