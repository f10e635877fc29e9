#pragma once

#include <climits>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tuk/decode/problem.hpp"
#include "tuk/export.hpp"
#include "tuk/object.hpp"
#include "tuk/value_type.hpp"

namespace tuk {

// How Decode reads a tree.
struct DecodeOptions {
  // Report every key that no field of a struct takes, with the nearest field's key when one is
  // close ("unknown key \"prot\" (did you mean \"port\"?)"). Without it such keys are ignored.
  bool strict = false;
};

// The nodes that give one value, in document order: one node, or every node of a key given
// several times (the nodes of its Next chain, and of the same key in every block of a repeated
// block).
using Nodes = std::span<const Object* const>;

// The number type a value is read into, as messages name it and as its range is checked.
struct NumberKind {
  bool floating = false;
  bool isSigned = false;
  unsigned bits = 0;

  template <class T>
  static constexpr NumberKind of() {
    return {std::is_floating_point_v<T>, std::is_signed_v<T>, unsigned(sizeof(T) * CHAR_BIT)};
  }
};

// What a decode carries from node to node: the options, the path to the value being read, and
// the problems found so far. Decoders (see decode.hpp) report through it and keep on reading,
// so that one run finds every problem. It keeps the first kMaxProblems of them in document
// order and counts the rest, so that neither its memory nor a report grows without bound.
class TUK_API DecodeContext {
 public:
  explicit DecodeContext(DecodeOptions options = {}) noexcept : options_(options) {}

  const DecodeOptions& options() const noexcept { return options_; }

  // Records a problem with the value at node, under the current path.
  void problem(const Object& node, std::string message);
  // Records "expected <kind>, found <node's kind>": "expected an integer, found a string".
  void mismatch(const Object& node, ValueType expected);

  // One step down the path while it lives: into a key, or to the i-th element or node. The key
  // is not copied: it must outlive the step (a field's key, or a key of the tree).
  class Step {
   public:
    Step(DecodeContext& ctx, std::string_view key) : ctx_(ctx) {
      ctx.path_.push_back({key, 0, false});
    }
    Step(DecodeContext& ctx, std::size_t index) : ctx_(ctx) {
      ctx.path_.push_back({{}, index, true});
    }
    ~Step() {
      ctx_.path_.pop_back();
      if (ctx_.built_.size() > ctx_.path_.size()) ctx_.built_.pop_back();
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    DecodeContext& ctx_;
  };

  // Whether a duration below zero may be read: no unless a field marked tuk::negative_allowed
  // is being read (decoding::ReadDuration refuses one otherwise).
  bool negativeDurationsAllowed() const noexcept { return negativeDurations_; }

  // Allows durations below zero, or refuses them, while it lives; then puts back the setting it
  // found. A struct sets it for each field from the field's options.
  class NegativeDurations {
   public:
    NegativeDurations(DecodeContext& ctx, bool allowed) noexcept
        : ctx_(ctx), before_(ctx.negativeDurations_) {
      ctx.negativeDurations_ = allowed;
    }
    ~NegativeDurations() { ctx_.negativeDurations_ = before_; }
    NegativeDurations(const NegativeDurations&) = delete;
    NegativeDurations& operator=(const NegativeDurations&) = delete;

   private:
    DecodeContext& ctx_;
    bool before_;
  };

  // How many problems were found so far, those counted past kMaxProblems too. It only grows: a
  // decoder that compares it before and after reading a value learns whether the value read
  // without a problem.
  std::size_t problemsFound() const noexcept { return problems_.size() + dropped_; }

  // Whether the path is as deep as a decode may go: then it records a problem at node, and the
  // value is not read. A type that holds itself (a node with a vector of nodes) would otherwise
  // follow the text's nesting down the stack, however deep.
  bool tooDeep(const Object& node);

  // The problems found, in document order: sorted by position, those at the same place (and
  // those without one, which come first) in the order they were found. Beyond kMaxProblems,
  // the first kMaxProblems and then one more, without place or path, that counts the others:
  // "and 4001 more problems".
  std::vector<Problem> finish() &&;

  // Steps a path may have: fields, elements and map entries, below the node decoded.
  static constexpr std::size_t kMaxDepth = 200;
  // Problems that a decode reports; past them, it counts.
  static constexpr std::size_t kMaxProblems = 1000;

 private:
  struct PathStep {
    std::string_view key;
    std::size_t index;
    bool isIndex;
  };

  // The path to the value being read, its steps made for problems to share as far as they were
  // not made before.
  ProblemPath path();
  // Keeps the first kMaxProblems problems in document order, and counts the others.
  void keepFirst();

  DecodeOptions options_;
  std::vector<PathStep> path_;
  std::vector<ProblemPath> built_;  // built_[i] is the path of path_[0..i], made when first asked
  std::vector<Problem> problems_;
  std::size_t dropped_ = 0;  // problems found past the first kMaxProblems
  bool negativeDurations_ = false;
};

}  // namespace tuk
