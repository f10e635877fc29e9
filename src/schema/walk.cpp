/*
 * Checks a tree against schema types and turns what does not fit into a sorted, capped list of
 * problems. Value and FieldNode start a walk; run then pops queued blocks, and check restores a
 * block's path before entries goes over its keys. Scalars and lists are checked at once through
 * value, while nested blocks go back on stack_. Findings pass through problem, which stores a path
 * id instead of text, and Finish writes out the paths and suggestions and resets the findings. The
 * walk holds pointers and views into the tree and the schema, so both must outlive it up to
 * Finish.
 */
#include "schema/walk.hpp"

#include <re2/re2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <variant>

#include "decode/suggest.hpp"
#include "schema/duration_seconds.hpp"
#include "schema/messages.hpp"
#include "schema/model.hpp"
#include "tree/key_table.hpp"
#include "tuk/format.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace words = schema_words;

namespace {

// The entries of a block node, or none.
const ObjectList* entriesOf(const Object& node) {
  // The tag is tested first because a list node keeps its elements in an ObjectList too, as
  // checkList shows; get_if alone would take a list for a block.
  if (node.Type != ValueTypeObject) return nullptr;
  return std::get_if<ObjectList>(&node.Value);
}

// The nodes of a key: head and those after it on Next.
std::size_t chainLength(const Object& head) {
  std::size_t n = 0;
  for (const Object* o = &head; o; o = o->Next)
    ++n;
  return n;
}

// Problems found past twice the cap, at least, before the walk sorts them and lets go of those
// that cannot be kept.
constexpr std::size_t kMinTrim = 64;

// Whether a comes before b in the text; an unknown place before any known one.
bool before(Position a, Position b) {
  return std::pair(a.line, a.column) < std::pair(b.line, b.column);
}

// Whether value lies outside a type's limits; a NaN lies outside any.
bool outside(long double value, const SchemaType& type) {
  const auto limit = [](const SchemaBound& b) {
    return b.whole ? static_cast<long double>(*b.whole) : static_cast<long double>(b.value);
  };
  // A negated >= and not a plain <: comparisons with a NaN are false, so the negation is what
  // reports it. A type without limits lets even a NaN through.
  if (type.min && !(value >= limit(*type.min))) return true;
  if (type.max && !(value <= limit(*type.max))) return true;
  return false;
}

// Whether an integer lies outside a type's limits, compared exactly with whole limits.
bool outsideWhole(std::int64_t value, const SchemaType& type) {
  // Integers are compared as integers because a double cannot tell neighbours apart above 2^53:
  // 9007199254740993 would round to 9007199254740992 and pass a maximum of that value.
  if (type.min && (type.min->whole ? value < *type.min->whole : value < type.min->value))
    return true;
  if (type.max && (type.max->whole ? value > *type.max->whole : value > type.max->value))
    return true;
  return false;
}

// Whether the whole of text matches a pattern, with no submatch to fill in.
bool matches(const RE2& pattern, std::string_view text) {
  return pattern.Match(text, 0, text.size(), RE2::ANCHOR_BOTH, nullptr, 0);
}

// prefix, then key quoted: "unknown key \"prot\"".
std::string quotedKey(std::string_view prefix, std::string_view key) {
  std::string out(prefix);
  AppendQuoted(out, key);
  return out;
}

}  // namespace

void SchemaWalk::Value(const Object& node, const SchemaType& type) {
  // An earlier call leaves path_ at the last block it checked, so the path is emptied before a new
  // walk.
  truncatePath(0);
  value(node, type, nullptr, {});
  run();
}

void SchemaWalk::FieldNode(const Object& node, const SchemaField& field) {
  truncatePath(0);
  if (field.label) {
    const std::size_t mark = stack_.size();
    labels(node, field, false);
    // The labels queue their blocks in text order; turned round, the first is on top of the stack
    // and is popped first.
    std::reverse(stack_.begin() + std::ptrdiff_t(mark), stack_.end());
  } else if (field.type) {
    value(node, *field.type, &field, {});
  }
  run();
}

void SchemaWalk::run() {
  while (!stack_.empty()) {
    // Copied, not referenced: check pushes onto stack_, which may move its elements.
    const Item item = stack_.back();
    stack_.pop_back();
    check(item);
  }
}

void SchemaWalk::check(const Item& item) {
  // The first depth steps of path_ are still those of the block that queued this item. Whatever
  // was checked in between was queued by that same block or lies below it, so it changed only
  // steps past depth.
  truncatePath(item.depth);
  for (const PathStep& step : item.below.span())
    path_.push_back(step);
  const std::size_t mark = stack_.size();
  entries(*item.node, *item.type);
  // Blocks queued as a, b, c become c, b, a, so that a is popped next. Only the part above mark is
  // turned, since the older items under it are already in popping order.
  std::reverse(stack_.begin() + std::ptrdiff_t(mark), stack_.end());
}

void SchemaWalk::value(const Object& node, const SchemaType& type, const SchemaField* field,
                       const Below& below) {
  bool fits = false;
  switch (type.kind) {
    case SchemaKind::Any:
      return;
    case SchemaKind::String:
      fits = node.Type == ValueTypeString;
      break;
    case SchemaKind::Integer:
      fits = node.Type == ValueTypeInt;
      break;
    case SchemaKind::Float:
      // An integer node fits a float type, but a float node does not fit an integer type, even
      // when its value is whole.
      fits = node.Type == ValueTypeInt || node.Type == ValueTypeFloat;
      break;
    case SchemaKind::Boolean:
      fits = node.Type == ValueTypeBool;
      break;
    case SchemaKind::Null:
      fits = node.Type == ValueTypeNil;
      break;
    case SchemaKind::Duration:
      fits =
          node.Type == ValueTypeInt || node.Type == ValueTypeFloat || node.Type == ValueTypeString;
      break;
    case SchemaKind::List:
      fits = node.Type == ValueTypeList;
      break;
    case SchemaKind::Block:
      fits = node.Type == ValueTypeObject;
      break;
  }
  // A mismatch ends the check here. The checks below read node.Value with std::get, which throws
  // if the variant holds another alternative.
  if (!fits) {
    problem(node.Pos(), words::Mismatch(type, node), field, below.span());
    return;
  }
  switch (type.kind) {
    case SchemaKind::String:
      checkString(node, std::get<std::string_view>(node.Value), type, field, below);
      break;
    case SchemaKind::Integer:
    case SchemaKind::Float:
      checkNumber(node, type, field, below);
      break;
    case SchemaKind::Duration:
      checkDuration(node, type, field, below);
      break;
    case SchemaKind::List:
      checkList(node, type, field, below);
      break;
    case SchemaKind::Block:
      // The depth and a copy of below are stored because path_ will describe some other block by
      // the time this one is popped.
      stack_.push_back({&node, &type, field, path_.size(), below});
      break;
    default:
      break;
  }
}

// Length, allowed values and pattern are tested independently, so one text can yield up to three
// problems.
void SchemaWalk::checkString(const Object& node, std::string_view s, const SchemaType& type,
                             const SchemaField* field, const Below& below) {
  if (type.min || type.max) {
    const std::size_t length = utf8::count(s);
    if (outside(static_cast<long double>(length), type)) {
      problem(node.Pos(), words::Limits(type) + "; found " + std::to_string(length), field,
              below.span());
    }
  }
  if (!type.values.empty() && !type.Value(s)) {
    std::string message = words::OneOf(type);
    words::AppendFound(message, node);
    // The reference holds only until the next call of problem, which may grow or trim found_; the
    // fields are therefore filled in at once.
    FoundProblem& p = problem(node.Pos(), std::move(message), field, below.span());
    p.suggest = FoundProblem::Suggest::Value;
    p.among = &type;
    p.word = s;
  }
  if (type.regex && !matches(*type.regex, s)) {
    std::string message = "must match the pattern " + type.pattern;
    words::AppendFound(message, node);
    problem(node.Pos(), std::move(message), field, below.span());
  }
}

void SchemaWalk::checkNumber(const Object& node, const SchemaType& type, const SchemaField* field,
                             const Below& below) {
  if (!type.min && !type.max) return;
  // The node's own type picks the comparison, not the schema's kind: an integer under a float type
  // is still compared exactly with whole limits.
  const bool out = node.Type == ValueTypeInt
                       ? outsideWhole(std::get<std::int64_t>(node.Value), type)
                       : outside(std::get<double>(node.Value), type);
  if (!out) return;
  std::string message = words::Limits(type);
  words::AppendFound(message, node);
  problem(node.Pos(), std::move(message), field, below.span());
}

void SchemaWalk::checkDuration(const Object& node, const SchemaType& type, const SchemaField* field,
                               const Below& below) {
  // A number is its seconds; a text, and a number that is no finite one, as the decoder reads
  // them.
  std::optional<double> seconds;
  if (node.Type == ValueTypeInt) {
    seconds = double(std::get<std::int64_t>(node.Value));
  } else if (node.Type == ValueTypeFloat && std::isfinite(std::get<double>(node.Value))) {
    seconds = std::get<double>(node.Value);
  } else {
    DurationSeconds read = SecondsOf(node);
    if (!read.seconds) {
      problem(node.Pos(), std::move(read.why), field, below.span());
      return;
    }
    seconds = read.seconds;
  }
  std::string message;
  // Zero is the floor unless the schema sets a minimum below it. With a minimum of -5, a value of
  // -3 goes on to the ordinary limits and passes; with no minimum, or one of 10, it gets this
  // message.
  if (*seconds < 0 && !(type.min && type.min->value < 0)) {
    message = "must be at least 0s";
  } else if (outside(*seconds, type)) {
    message = words::Limits(type);
  } else {
    return;
  }
  words::AppendFound(message, node);
  problem(node.Pos(), std::move(message), field, below.span());
}

void SchemaWalk::checkList(const Object& node, const SchemaType& type, const SchemaField* field,
                           const Below& below) {
  const ObjectList* elements = std::get_if<ObjectList>(&node.Value);
  // A list node that holds no ObjectList counts as empty, so a minimum of 1 still reports it.
  const std::size_t n = elements ? elements->size() : 0;
  if ((type.min || type.max) && outside(static_cast<long double>(n), type))
    problem(node.Pos(), words::Limits(type) + "; found " + std::to_string(n), field, below.span());
  if (!elements || !type.items || type.items->kind == SchemaKind::Any) return;
  for (std::size_t i = 0; i < n; ++i)
    value(*(*elements)[i], *type.items, field, below.with(PathStep::Index(i)));
}

// Works in two passes: the first goes over the keys present and marks the needed fields among
// them, the second reports the needed fields left unmarked.
void SchemaWalk::entries(const Object& block, const SchemaType& type) {
  const SchemaType::Index* index = type.index.get();
  // Clears the marks of the previous block. One vector can serve all blocks because a nested block
  // is queued and not checked in the middle of this loop.
  seen_.assign(index ? index->needed.size() : 0, 0);
  // Keys mostly come in the order of the schema's fields: the field after the last one found
  // is tried before the table.
  std::size_t next = 0;
  if (const ObjectList* list = entriesOf(block)) {
    for (const Object* head : *list) {
      const std::string_view key = head->Key;
      // A key that no field names falls back to type.other; when that is null too, the key is
      // unknown.
      const SchemaField* field = type.other;
      if (index) {
        const IndexedField* found = nullptr;
        if (next < index->ordered.size() && index->ordered[next].field->key == key) {
          found = &index->ordered[next];
        } else if (const auto at = index->fields.find(key); at != index->fields.end()) {
          found = &index->ordered[at->second];
        }
        if (found) {
          field = found->field;
          // Moves the guess past the field just found, even if it came from the table. An unknown
          // key leaves next alone, so one stray key does not spoil the guess for the key after it.
          next = found->place + 1;
          // The mark records presence only: a needed key with a wrong value gets a problem for its
          // value, not one for being missing as well.
          if (found->needed != IndexedField::kNotNeeded) seen_[found->needed] = 1;
        }
      } else if (const SchemaField* named = type.Field(key)) {
        field = named;
      }
      if (!field) {
        FoundProblem& p = problem(head->Pos(), quotedKey("unknown key ", key), nullptr,
                                  Below{}.with(PathStep::Key(key)).span());
        p.suggest = FoundProblem::Suggest::FieldKey;
        p.among = &type;
        p.word = key;
        // Skips the whole chain, so an unknown key given three times is reported once, at its
        // first node.
        continue;
      }
      const std::size_t n = head->Next ? chainLength(*head) : 1;
      std::size_t i = 0;
      for (const Object* o = head; o; o = o->Next, ++i) {
        // The nodes of a key given several times are told apart by their place; a labelled
        // field's by their labels.
        Below below = Below{}.with(PathStep::Key(key));
        if (n > 1 && !field->label) below = below.with(PathStep::Index(i));
        const std::span<const PathStep> steps = below.span();
        if (field->deprecated)
          problem(o->Pos(), "deprecated: " + *field->deprecated, field, steps).warning = true;
        const bool once = !field->label && field->maxCount == 1;
        // Each limit is reported once, at the first node past it, with i counting from 0: for a
        // maxCount of 3 and five nodes, that is the fourth node, where i is 3. The nodes past the
        // limit still have their values checked.
        if (once && i == 1) {
          problem(o->Pos(), quotedKey("", key) + " is given more than once", field, steps);
        } else if (!once && i == field->maxCount) {
          problem(o->Pos(),
                  quotedKey("", key) + " is given " + words::Times(n) + "; at most " +
                      std::to_string(field->maxCount) + " allowed",
                  field, steps);
        }
        // The nodes of a labelled field hold labels and not values, so they are left to the call
        // of labels after this loop, which takes the whole chain at once.
        if (!field->label && field->type) value(*o, *field->type, field, below);
      }
      // Here n is at least 1; a needed key that is absent altogether is reported by the loop at
      // the end.
      if (n < field->minCount) {
        problem(block.Pos(),
                quotedKey("", key) + " is given " + words::Times(n) + "; at least " +
                    std::to_string(field->minCount) + " needed",
                field);
      }
      if (field->label) labels(*head, *field, true);
    }
  }
  if (!index) return;
  for (std::size_t j = 0; j < index->needed.size(); ++j) {
    if (seen_[j]) continue;
    const SchemaField& field = *index->needed[j];
    if (field.required) {
      // An absent key has no node of its own, so the problem takes the place and the path of the
      // block.
      problem(block.Pos(), quotedKey("missing required key ", field.key), &field);
    } else {
      problem(block.Pos(),
              quotedKey("", field.key) + " is given 0 times; at least " +
                  std::to_string(field.minCount) + " needed",
              &field);
    }
  }
}

void SchemaWalk::labels(const Object& head, const SchemaField& field, bool keyed) {
  // A label is given again when its entry has more nodes (one block names it twice), or when
  // an earlier node of the field names it: the labels of a field given several times are
  // numbered in a table, which a field given once needs no room for.
  std::size_t count = 0;
  // The sum bounds the names that can enter the table: nodes with 2 and 3 entries give 5. Without
  // a second node the table is not consulted and count stays 0.
  if (head.Next) {
    for (const Object* node = &head; node; node = node->Next) {
      if (const ObjectList* list = entriesOf(*node)) count += list->size();
    }
  }
  KeyTable<> seen(count, &labelTables_);
  std::size_t number = 0;
  const SchemaType& label = *field.label;
  const PathStep key = PathStep::Key(field.key);
  for (const Object* node = &head; node; node = node->Next) {
    const ObjectList* list = entriesOf(*node);
    // A node that is not a block and a block without entries get the same problem.
    if (!list || list->empty()) {
      problem(node->Pos(), "expected a label: " + field.key + " \"NAME\" { ... }", &field,
              {&key, keyed ? 1u : 0u});
      continue;
    }
    for (const Object* entry : *list) {
      for (const Object* o = entry; o; o = o->Next) {
        const std::string_view name = o->Key;
        // The value the label names, below the field's key when the path does not end there.
        const Below below = (keyed ? Below{}.with(key) : Below{}).with(PathStep::Key(name));
        const auto at = [&](std::string message) -> FoundProblem& {
          return problem(o->Pos(), std::move(message), &field, below.span());
        };
        // The number differs for each label node, so getting back another one means the name was
        // entered before. For a, b, a in three nodes the numbers are 0, 1, 2; the last lookup
        // yields 0, not 2. Further nodes of one entry are repeats by themselves and skip the
        // table.
        const bool again = o != entry || (head.Next && seen.findOrAdd(name, number) != number);
        ++number;
        if (again) {
          at(quotedKey("label ", name) + " is given more than once");
          continue;
        }
        if (!label.values.empty() && !label.Value(name)) {
          FoundProblem& p = at(quotedKey("unknown label ", name));
          p.suggest = FoundProblem::Suggest::Value;
          p.among = &label;
          p.word = name;
          continue;
        }
        // Unlike a repeated or unknown label, one that fails the pattern still has its value
        // checked.
        if (label.regex && !matches(*label.regex, name))
          at("the label must match the pattern " + label.pattern + quotedKey("; found ", name));
        if (field.type) value(*o, *field.type, &field, below);
      }
    }
  }
}

FoundProblem& SchemaWalk::problem(Position pos, std::string message, const SchemaField* field,
                                  std::span<const PathStep> below) {
  // Waiting for this size spreads the cost of sorting: with a cap of 10, a trim comes at 84
  // problems and cuts them to 10, so the next is at least 74 problems away. It must run before the
  // new problem is added, or the returned reference could be cut off.
  if (found_.size() >= 2 * maxProblems_ + kMinTrim) trim();
  // At the cutoff place itself a new problem loses as well, because problems at one place rank in
  // the order found. Returning before the path is built keeps dropped problems from adding steps
  // to steps_.
  if (maxProblems_ == 0 || (cutoff_ && !before(pos, *cutoff_))) {
    ++dropped_;
    // Callers write through the returned reference, so what the last one left is cleared first.
    discarded_ = {};
    return discarded_;
  }
  PathSteps::Id path = currentPath();
  // These steps extend a local id only; built_ must go on matching path_ alone.
  for (const PathStep& step : below)
    path = steps_.Add(path, step);
  FoundProblem& p = found_.emplace_back();
  p.pos = pos;
  p.path = path;
  p.message = std::move(message);
  p.field = field;
  return p;
}

void SchemaWalk::trim() {
  // The sort has to be stable so that problems at one place keep the order in which they were
  // found.
  std::stable_sort(found_.begin(), found_.end(), [](const FoundProblem& a, const FoundProblem& b) {
    return before(a.pos, b.pos);
  });
  // Below the cap no cutoff is set, and later problems are still taken. This return also covers a
  // cap of 0, where found_ is empty and back() would have nothing to refer to.
  if (found_.size() <= maxProblems_) return;
  dropped_ += found_.size() - maxProblems_;
  found_.resize(maxProblems_);
  // From one trim to the next the cutoff can stay or move earlier, but not later, as nothing at or
  // after it was let in since.
  cutoff_ = found_.back().pos;
}

PathSteps::Id SchemaWalk::currentPath() {
  // Makes only the ids not yet made: with four steps in path_ and two in built_, it adds those for
  // d = 2 and d = 3, each from the id before it. Id 0 stands for the empty path.
  for (std::size_t d = built_.size(); d < path_.size(); ++d)
    built_.push_back(steps_.Add(d == 0 ? 0 : built_[d - 1], path_[d]));
  return path_.empty() ? 0 : built_.back();
}

void SchemaWalk::truncatePath(std::size_t depth) {
  if (path_.size() > depth) path_.resize(depth);
  // Both vectors are cut together; an id left behind would name the old step once another is
  // pushed at that depth. built_ may be shorter than depth, and an unguarded resize would then pad
  // it with ids of no path.
  if (built_.size() > depth) built_.resize(depth);
}

std::vector<SchemaProblem> SchemaWalk::Finish(std::string_view prefix) {
  // Needed even when nothing exceeds the cap, since this is what puts the problems in order.
  trim();
  const std::size_t kept = found_.size();
  // One finder of near words for each list of words that some problem looks in.
  std::map<const std::vector<std::string_view>*, NearestWord> finders;
  std::vector<SchemaProblem> out;
  out.reserve(kept + 1);
  for (std::size_t i = 0; i < kept; ++i) {
    FoundProblem& f = found_[i];
    SchemaProblem& p = out.emplace_back();
    p.path = steps_.Text(f.path, prefix);
    p.pos = f.pos;
    p.message = std::move(f.message);
    p.warning = f.warning;
    p.field = f.field;
    if (f.suggest == FoundProblem::Suggest::None || !f.among || !f.among->index) continue;
    const auto& candidates = f.suggest == FoundProblem::Suggest::FieldKey
                                 ? f.among->index->fieldKeys
                                 : f.among->index->valueTexts;
    // The address of the word list is the key, so problems that look in the same list share one
    // NearestWord, made at the first of them.
    auto finder = finders.try_emplace(&candidates, std::span<const std::string_view>(candidates));
    p.help = words::DidYouMean(finder.first->second(f.word));
  }
  // With a cap of 3 and five problems found, three entries are followed by "and 2 more problems".
  if (dropped_ > 0) {
    SchemaProblem& p = out.emplace_back();
    p.message =
        "and " + std::to_string(dropped_) + (dropped_ == 1 ? " more problem" : " more problems");
  }
  // Readies the walk for another node. The cutoff must go along with the problems, or the next
  // walk would drop its own findings at or after that place.
  found_.clear();
  dropped_ = 0;
  cutoff_.reset();
  return out;
}

}  // namespace tuk
