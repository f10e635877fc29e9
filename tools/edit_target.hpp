#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tuk/object.hpp"

namespace tuk::cli {

// The steps as the edits' messages name them: "service" > "web" > "port".
std::string pathText(std::span<const std::string_view> steps);

// Why an edit may not take the node that keys lead to from root, when they lead to more than
// one (a key or block given several times, or a key found in several such blocks) and so name
// none of them: the ways to name each alone, with the numbers that pick it, and rest (the KEYs
// of an entry still to be added under it) after each. "\"route\" is given 2 times: name one,
// \"route\" 0 or \"route\" 1". Nothing when they lead to one node, or to none.
std::optional<std::string> severalNamed(const Object& root, std::span<const std::string_view> keys,
                                        std::span<const std::string_view> rest);

}  // namespace tuk::cli
