#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "schema/path_steps.hpp"
#include "tuk/object.hpp"
#include "tuk/schema.hpp"

namespace tuk {

// A problem as the walk finds it: its path not yet written, its "did you mean" not yet looked
// for, as most problems past the cap are never shown.
struct FoundProblem {
  // Where a "did you mean" is looked for: among the field keys of a block type, or among the
  // values of a string type (an enumeration, or the labels a labelled field takes).
  enum class Suggest : std::uint8_t { None, FieldKey, Value };

  Position pos;
  PathSteps::Id path = 0;
  std::string message;
  bool warning = false;
  const SchemaField* field = nullptr;
  Suggest suggest = Suggest::None;
  const SchemaType* among = nullptr;
  std::string_view word;  // the word mistyped, a view of the tree walked
};

// Checks nodes of a tree against the types of a loaded schema, and gathers what is wrong. It
// walks with a stack of its own, never the call stack, so that no depth of the tree or of the
// schema can exhaust it. What a block needs while it is checked (the fields seen, the labels
// seen) lives in a vector and a pool of memory that every block reuses; problems past the cap
// are counted, not kept, so that a text full of them takes no more memory than one with few.
class SchemaWalk {
 public:
  // A walk that keeps the first maxProblems problems in the order of their places, and counts
  // the others.
  explicit SchemaWalk(std::size_t maxProblems) : maxProblems_(maxProblems) {}

  // Checks node, and everything below it, as a value of type.
  void Value(const Object& node, const SchemaType& type);
  // Checks node as one node of field: a value of its type, or for a labelled field, the labels
  // it holds.
  void FieldNode(const Object& node, const SchemaField& field);

  // The problems found, in the order of their places (those at one place in the order found):
  // the first maxProblems with their paths, each after prefix (the path of the node walked),
  // and their help; then one counting the others, without place or path.
  std::vector<SchemaProblem> Finish(std::string_view prefix = {});

 private:
  // The steps from the current path down to a value checked where it is found: a key, a key
  // and a label or an index, an index of a list element after those.
  struct Below {
    PathStep steps[3];
    std::uint8_t count = 0;

    std::span<const PathStep> span() const noexcept { return {steps, count}; }
    Below with(PathStep step) const noexcept {
      Below out = *this;
      out.steps[out.count++] = step;
      return out;
    }
  };
  // A block to check later: the node, its type, the field it is a node of, and its path: the
  // first depth steps of the current path, then below.
  struct Item {
    const Object* node = nullptr;
    const SchemaType* type = nullptr;
    const SchemaField* field = nullptr;
    std::size_t depth = 0;
    Below below;
  };

  // Checks the queued blocks, the last queued first, until none is left.
  void run();
  // Checks a queued block, its path made the current one.
  void check(const Item& item);
  // Checks node as a value of type, at the current path and then below: a scalar or a list
  // here and now, a block queued (so that no block's check nests in another's).
  void value(const Object& node, const SchemaType& type, const SchemaField* field,
             const Below& below);
  void checkString(const Object& node, std::string_view s, const SchemaType& type,
                   const SchemaField* field, const Below& below);
  void checkNumber(const Object& node, const SchemaType& type, const SchemaField* field,
                   const Below& below);
  void checkDuration(const Object& node, const SchemaType& type, const SchemaField* field,
                     const Below& below);
  void checkList(const Object& node, const SchemaType& type, const SchemaField* field,
                 const Below& below);
  // Checks a block's keys against the block type's fields, and the values of its keys; the
  // blocks among them are queued. The path ends at the block.
  void entries(const Object& block, const SchemaType& type);
  // Checks the labels of the nodes of a labelled field's chain, from head on, and the values
  // they label. keyed: the path ends at the block that holds the field, not at the field's
  // nodes.
  void labels(const Object& head, const SchemaField& field, bool keyed);

  // Records a problem at pos, whose path is the current one and then the steps below; one that
  // cannot be among the problems kept is only counted (and what it returns is thrown away).
  FoundProblem& problem(Position pos, std::string message, const SchemaField* field,
                        std::span<const PathStep> below = {});
  // Keeps the first maxProblems_ of found_ and counts the others, which places every later
  // problem at or after the last one kept out of the count too.
  void trim();
  // The current path, its steps made as far as they were not made before.
  PathSteps::Id currentPath();
  // Cuts the current path to its first depth steps.
  void truncatePath(std::size_t depth);

  std::vector<Item> stack_;
  std::vector<PathStep> path_;
  std::vector<PathSteps::Id> built_;  // built_[i] is the path of path_[0..i], when made
  PathSteps steps_;

  std::size_t maxProblems_;
  std::vector<FoundProblem> found_;
  std::size_t dropped_ = 0;         // problems counted, not kept
  std::optional<Position> cutoff_;  // where problems are no longer kept, once trimmed
  FoundProblem discarded_;          // what problem() returns for a problem not kept
  std::vector<char> seen_;          // of the fields that a block must hold
  // The memory of the tables of labels seen, which each labelled field given several times takes
  // and gives back.
  std::pmr::unsynchronized_pool_resource labelTables_;
};

}  // namespace tuk
