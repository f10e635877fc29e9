/*
 * Stores paths as steps linked to their parents and turns one into text by walking up from its
 * last step, then writing the steps in reverse.
 */
#include "schema/path_steps.hpp"

#include <string>
#include <vector>

#include "decode/problem_text.hpp"

namespace tuk {

namespace {

void appendStep(std::string& out, const PathStep& step) {
  if (step.isIndex()) {
    out += '[';
    out += std::to_string(step.index());
    out += ']';
    return;
  }
  if (!out.empty()) out += '.';
  AppendPathKey(out, step.key());
}

}  // namespace

PathSteps::Id PathSteps::Add(Id up, PathStep step) {
  nodes_.push_back({up, step});
  // Ids are places plus one, which leaves 0 for the empty path: the first step added gets id 1.
  return Id(nodes_.size());
}

std::string PathSteps::Text(Id id, std::string_view prefix) const {
  std::vector<const PathStep*> steps;  // from the last up
  for (Id at = id; at != 0; at = nodes_[at - 1].up)
    steps.push_back(&nodes_[at - 1].step);
  std::string out(prefix);
  for (auto s = steps.rbegin(); s != steps.rend(); ++s)
    appendStep(out, **s);
  return out;
}

}  // namespace tuk
