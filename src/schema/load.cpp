/*
 * Turns the text of a schema into a Schema model, or into a list of problems in text order. The
 * text is parsed and, when asked, checked against the schema of schemas; then the names of types
 * are registered, so that a body can refer to a type defined further down. Bodies wait on a stack
 * and reading one may push those inside it, so nesting never deepens the call stack. Indexes,
 * aliases and the late checks follow in that order, each needing what came before. Problems gather
 * in found_ along the way, and a model is given only when there are none.
 */
#include "schema/load.hpp"

#include <re2/re2.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <unordered_set>
#include <utility>
#include <variant>

#include "schema/duration_seconds.hpp"
#include "schema/messages.hpp"
#include "schema/walk.hpp"
#include "tuk/format.hpp"
#include "tuk/parse.hpp"

namespace tuk {

namespace words = schema_words;

namespace {

// The memory that RE2 may take for one pattern.
constexpr std::int64_t kPatternMemory = 8 << 20;

// The problems a load reports, as a validation does by default.
constexpr std::size_t kMaxProblems = ValidateOptions{}.maxProblems;

// The entries of a body, or none.
std::span<Object* const> entriesOf(const Object& node) {
  if (node.Type != ValueTypeObject) return {};
  const auto* list = std::get_if<ObjectList>(&node.Value);
  if (!list) return {};
  return {list->begin(), list->size()};
}

// A body's entry of this key, or null. A body checked against the schema of schemas holds only
// the few keys it names, so a look through them costs little.
const Object* entry(const Object& body, std::string_view key) {
  // Gives the first node of the key only; where a key may be repeated, the callers follow Next
  // from there.
  for (const Object* e : entriesOf(body)) {
    if (e->Key == key) return e;
  }
  return nullptr;
}

// The text a node holds, or empty for none and for a node of another kind.
std::string_view textOf(const Object* node) {
  // Missing and empty text look alike in the result, so a caller that must tell them apart tests
  // the node too, as read does before it looks up a type name.
  if (!node || node->Type != ValueTypeString) return {};
  return std::get<std::string_view>(node->Value);
}

// Whether a kind takes min and max, and what they count or measure.
bool hasLimits(SchemaKind kind) {
  return kind == SchemaKind::Integer || kind == SchemaKind::Float || kind == SchemaKind::Duration ||
         kind == SchemaKind::String || kind == SchemaKind::List;
}

// "\"pattern\" does not go with the kind integer".
std::string notWith(std::string_view key, SchemaKind kind) {
  std::string out = Quote(key);
  out += " does not go with the kind ";
  out += SchemaKindName(kind);
  return out;
}

// Whether a comes before b in the text.
bool before(Position a, Position b) {
  return std::pair(a.line, a.column) < std::pair(b.line, b.column);
}

}  // namespace

// With checked false the validation is skipped, and keys or values given twice are then passed
// over in silence by the readers below, which count on it to refuse them.
SchemaLoad SchemaLoader::Load(std::string_view text, bool checked) {
  ParseResult parsed = Parse(text);
  SchemaLoad out;
  if (parsed.err) {
    out.err = std::move(parsed.err);
    return out;
  }
  if (checked) {
    std::vector<SchemaProblem> problems = Schema::OfSchemas().Validate(*parsed.root);
    // Warnings alone do not stop the load, and are then not passed on; once there is a real
    // failure, they are returned along with it.
    const bool failed = std::any_of(problems.begin(), problems.end(),
                                    [](const SchemaProblem& p) { return !p.warning; });
    if (failed) {
      out.problems = std::move(problems);
      return out;
    }
  }
  return SchemaLoader(std::move(parsed.root)).run();
}

// The model keeps the parsed tree, because a field's defaultValue points at a node inside it.
SchemaLoader::SchemaLoader(tuk::Root tree) : impl_(std::make_shared<Schema::Impl>()) {
  impl_->tree = std::move(tree);
}

SchemaLoad SchemaLoader::run() {
  const Object& top = *impl_->tree;
  SchemaType& root = newType(SchemaKind::Block, top.Pos());
  impl_->root = &root;
  impl_->doc = textOf(entry(top, "doc"));
  root.doc = impl_->doc;
  // Must come before any body is read: named() looks types up in byName and would call a type
  // unknown if it were not registered yet.
  registerNames(top);
  bodies_.push_back({&top, Role::Root, &root, nullptr, top.Pos(), 0});
  while (!bodies_.empty()) {
    // Copied off the stack before the pop, since read() pushes further bodies while it still uses
    // this one.
    const Body body = bodies_.back();
    bodies_.pop_back();
    read(body);
  }
  // Indexes come before aliases because an alias takes over the finished index of the type it
  // resolves to.
  buildIndexes();
  resolveAliases();
  checkAfterResolving();
  // A field's own doc wins over its type's. This waits for the aliases, since a named type without
  // a doc may only now have got one from the type it refers to.
  for (SchemaField& f : impl_->fields) {
    if (f.doc.empty() && f.type) f.doc = f.type->doc;
  }
  return finish();
}

// Creates an empty type for each new name and queues its body, without reading any of them yet.
// The innermost loop follows Next because entries with the same key are chained, so a repeated
// name shows up there.
void SchemaLoader::registerNames(const Object& top) {
  const Object* types = entry(top, "type");
  const PathSteps::Id path = types ? paths_.Add(0, PathStep::Key("type")) : 0;
  for (const Object* node = types; node; node = node->Next) {
    for (const Object* e : entriesOf(*node)) {
      for (const Object* label = e; label; label = label->Next) {
        const std::string_view name = label->Key;
        SchemaKind kind{};
        // Kind names are reserved because read() tries a type text as a kind first: a type named
        // "string" could never be referred to.
        if (KindNamed(name, kind)) {
          problem(*label, path, name,
                  Quote(name) + " is a kind: a named type needs a name of its own");
          continue;
        }
        if (impl_->byName.contains(name)) continue;  // refused by the schema of schemas
        // Any is a placeholder until read() sets the kind, or resolveAliases() copies it from the
        // type this one names.
        SchemaType& type = newType(SchemaKind::Any, label->Pos());
        type.name = name;
        impl_->named.push_back(&type);
        impl_->byName.emplace(type.name, &type);
        bodies_.push_back({label, Role::Named, &type, nullptr, label->Pos(),
                           paths_.Add(path, PathStep::Key(name))});
      }
    }
  }
}

// Settles which type a body stands for, then hands its other keys to the readers they belong to.
// The root has no type key of its own, as it is always a block, so only its fields are read here.
void SchemaLoader::read(const Body& body) {
  const Object& node = *body.node;
  if (body.role == Role::Root) {
    if (const Object* fields = entry(node, "field")) readFields(*fields, *body.owner, body.path);
    if (const Object* other = entry(node, "other")) readOther(*other, *body.owner, body.path);
    return;
  }
  const Object* typeNode = entry(node, "type");
  const std::string_view typeText = textOf(typeNode);
  const std::string_view doc = textOf(entry(node, "doc"));
  SchemaKind kind{};
  const bool isKind = KindNamed(typeText, kind);
  const SchemaType* target = nullptr;
  // A text that is no kind must be a registered name. When it is not, named() reports it and
  // target stays null.
  if (!isKind && typeNode) target = named(typeText, *typeNode, body.path);
  // The type the body describes in place, when its type is a kind.
  SchemaType* own = nullptr;
  if (body.role == Role::Named) {
    if (isKind) {
      own = body.owner;
      own->kind = kind;
    } else {
      // Recorded even when target is null, so that resolveAliases() marks the type as broken and
      // later checks don't report it again. Its own doc is set now, because resolving fills in
      // only an empty one.
      aliases_.push_back({body.owner, target});
      body.owner->doc = doc;
    }
  } else if (isKind) {
    // A field, an other or a list's items with a kind gets an unnamed type of its own to hold its
    // limits and keys.
    own = &newType(kind, body.pos);
  }
  const SchemaType* type = own ? own : target;
  // For an items body the owner is the list type, not a block, and there is no field to fill.
  if (body.role == Role::Items) body.owner->items = type;
  if (body.field) {
    body.field->type = type;
    body.field->doc = doc;
  }
  if (own) {
    own->doc = doc;
    // With neither a type of its own nor a target there is nothing to check the keys against, so
    // they are left alone.
    readTypeKeys(node, *own, body.path);
  } else if (target) {
    refuseTypeKeys(node, typeText, body.path);
  }
  // Only a keyed field takes required, default, repeat and label; the field behind "other" keeps
  // the counts it was created with.
  if (body.role == Role::Field) readFieldKeys(node, *body.field, body.path);
}

// Goes through the entries once, refusing each type key that does not fit the kind, such as min on
// a boolean. Nested fields and items are queued as bodies rather than read here.
void SchemaLoader::readTypeKeys(const Object& node, SchemaType& type, PathSteps::Id path) {
  const Object* minNode = nullptr;
  for (const Object* e : entriesOf(node)) {
    const std::string_view key = e->Key;
    const bool limit = key == "min" || key == "max";
    const bool string = key == "pattern" || key == "enum";
    const bool block = key == "field" || key == "other";
    const bool fits = (limit && hasLimits(type.kind)) ||
                      (string && type.kind == SchemaKind::String) ||
                      (block && type.kind == SchemaKind::Block) ||
                      (key == "items" && type.kind == SchemaKind::List);
    // Keys such as type, doc or required are not about the type's values, so they are no misfit
    // here.
    if (!limit && !string && !block && key != "items") continue;  // read elsewhere
    if (!fits) {
      problem(*e, path, key, notWith(key, type.kind));
      continue;
    }
    if (key == "min") {
      minNode = e;
      type.min = readBound(*e, type.kind, path);
    } else if (key == "max") {
      type.max = readBound(*e, type.kind, path);
    } else if (key == "pattern") {
      readPattern(*e, type, path);
    } else if (key == "enum") {
      readValues(*e, type);
    } else if (key == "field") {
      readFields(*e, type, path);
    } else if (key == "other") {
      readOther(*e, type, path);
    } else {
      const PathSteps::Id itemsPath = paths_.Add(path, PathStep::Key(key));
      // Noted for checkAfterResolving(): when the items name another type, their kind may be known
      // only once aliases are resolved.
      items_.push_back({&type, nullptr, e, itemsPath});
      bodies_.push_back({e, Role::Items, &type, nullptr, e->Pos(), itemsPath});
    }
  }
  // Done after the loop, because min and max may stand in either order.
  checkOrder(minNode, type.min, type.max, path);
}

// A field with a named type points at the same SchemaType as every other user of that name, so a
// limit added here would change it for them all.
void SchemaLoader::refuseTypeKeys(const Object& node, std::string_view name, PathSteps::Id path) {
  for (const Object* e : entriesOf(node)) {
    const std::string_view key = e->Key;
    if (key == "min" || key == "max" || key == "pattern" || key == "enum" || key == "items" ||
        key == "field" || key == "other") {
      problem(*e, path, key,
              Quote(key) + " cannot be added to the named type " + Quote(name) +
                  ": it belongs in the type's own definition");
    }
  }
}

void SchemaLoader::readFieldKeys(const Object& node, SchemaField& field, PathSteps::Id path) {
  const Object* required = entry(node, "required");
  if (required && required->Type == ValueTypeBool) field.required = std::get<bool>(required->Value);
  // Being present is enough to mark the field deprecated; a node that holds no text leaves an
  // empty message.
  if (const Object* deprecated = entry(node, "deprecated"); deprecated)
    field.deprecated = std::string(textOf(deprecated));
  if (const Object* value = entry(node, "default")) {
    field.defaultValue = value;
    if (field.required) {
      problem(*value, path, "default", "a required key has no default: it is always given");
    } else {
      // Left for checkAfterResolving(), since the field's type may be an alias, or a type whose
      // body is still on the stack.
      defaults_.push_back({nullptr, &field, value, paths_.Add(path, PathStep::Key("default"))});
    }
  }
  std::optional<std::size_t> least, most;
  const Object* repeat = entry(node, "repeat");
  if (repeat) {
    const PathSteps::Id repeatPath = paths_.Add(path, PathStep::Key("repeat"));
    const Object* minNode = entry(*repeat, "min");
    const Object* maxNode = entry(*repeat, "max");
    std::optional<SchemaBound> min, max;
    // Read as the limits of a list, which accepts only whole numbers from 0 up, so the casts to
    // size_t below never meet a negative value.
    if (minNode) min = readBound(*minNode, SchemaKind::List, repeatPath);
    if (maxNode) max = readBound(*maxNode, SchemaKind::List, repeatPath);
    if (min && min->whole) least = std::size_t(*min->whole);
    if (max && max->whole) most = std::size_t(*max->whole);
    checkOrder(minNode, min, max, repeatPath);
  }
  if (const Object* label = entry(node, "label")) {
    // Labels are checked as strings, so the label gets a string type of its own to carry the
    // pattern and the allowed values.
    SchemaType& type = newType(SchemaKind::String, label->Pos());
    type.doc = textOf(entry(*label, "doc"));
    const PathSteps::Id labelPath = paths_.Add(path, PathStep::Key("label"));
    if (const Object* pattern = entry(*label, "pattern")) readPattern(*pattern, type, labelPath);
    if (const Object* values = entry(*label, "enum")) readValues(*values, type);
    field.label = &type;
    labels_.push_back({nullptr, &field, label, labelPath});
  }
  // A repeat or a label lifts the limit of one node, and the largest size_t stands for no limit. A
  // repeat with min 2 and no max gives 2 to unlimited; a required field with neither gives 1 to 1.
  // A min in the repeat takes precedence over required.
  if (repeat || field.label) {
    field.minCount = least.value_or(field.required ? 1 : 0);
    field.maxCount = most.value_or(std::numeric_limits<std::size_t>::max());
  } else {
    field.minCount = field.required ? 1 : 0;
    field.maxCount = 1;
  }
}

// Adds the fields in the order of the text, which owner.fields keeps. Their bodies come off the
// stack in reverse, so problems are found out of order and finish() has to sort them.
void SchemaLoader::readFields(const Object& chain, SchemaType& owner, PathSteps::Id path) {
  std::unordered_set<std::string_view, KeyHash> keys;
  const PathSteps::Id fieldsPath = paths_.Add(path, PathStep::Key("field"));
  for (const Object* node = &chain; node; node = node->Next) {
    for (const Object* e : entriesOf(*node)) {
      for (const Object* label = e; label; label = label->Next) {
        const std::string_view key = label->Key;
        if (!keys.insert(key).second) continue;  // refused by the schema of schemas
        // Pointers to this field go into owner.fields and the stack while more fields are added,
        // so impl_->fields must not move its elements as it grows.
        SchemaField& field = impl_->fields.emplace_back();
        field.key = key;
        field.pos = label->Pos();
        owner.fields.push_back(&field);
        bodies_.push_back({label, Role::Field, &owner, &field, label->Pos(),
                           paths_.Add(fieldsPath, PathStep::Key(key))});
      }
    }
  }
}

// The field has no key, because it stands for every key the block does not list; it hangs on
// owner.other instead of joining owner.fields.
void SchemaLoader::readOther(const Object& node, SchemaType& owner, PathSteps::Id path) {
  SchemaField& field = impl_->fields.emplace_back();
  field.pos = node.Pos();
  owner.other = &field;
  bodies_.push_back(
      {&node, Role::Other, &owner, &field, node.Pos(), paths_.Add(path, PathStep::Key("other"))});
}

// Each allowed value is written as a key, with its doc in the body beneath it. The order of the
// text is kept, and a repeated value counts once.
void SchemaLoader::readValues(const Object& chain, SchemaType& type) {
  std::unordered_set<std::string_view, KeyHash> seen;
  for (const Object* node = &chain; node; node = node->Next) {
    for (const Object* e : entriesOf(*node)) {
      for (const Object* label = e; label; label = label->Next) {
        const std::string_view value = label->Key;
        if (!seen.insert(value).second) continue;  // refused by the schema of schemas
        type.values.push_back(
            {std::string(value), std::string(textOf(entry(*label, "doc"))), label->Pos()});
      }
    }
  }
}

// Sets the pattern's text and its compiled form together or not at all, so a type never has one
// without the other. The compiled form is shared, which lets aliases reuse it without compiling
// again.
void SchemaLoader::readPattern(const Object& node, SchemaType& type, PathSteps::Id path) {
  const std::string_view text = textOf(&node);
  RE2::Options options;
  // RE2 would otherwise also write the error to its log; here it is reported as a problem of the
  // schema.
  options.set_log_errors(false);
  options.set_max_mem(kPatternMemory);
  auto regex = std::make_shared<const RE2>(text, options);
  if (!regex->ok()) {
    problem(node, path, "pattern", "the pattern is not valid: " + regex->error());
    return;
  }
  type.pattern = text;
  type.regex = std::move(regex);
}

// Reads a limit in the unit its kind calls for, keeping its text for messages. An empty result
// means that the problem has already been reported.
std::optional<SchemaBound> SchemaLoader::readBound(const Object& node, SchemaKind kind,
                                                   PathSteps::Id path) {
  const std::string_view key = node.Key;
  const auto refuse = [&](std::string_view wanted) {
    problem(node, path, key,
            Quote(key) + " of " + std::string(words::KindWords(kind)) + " must be " +
                std::string(wanted) + "; found " + words::Found(node));
    return std::nullopt;
  };
  // The held value and the node's type must both say number; otherwise the pointer is dropped and
  // the cases below see no number.
  const auto* whole = std::get_if<std::int64_t>(&node.Value);
  if (node.Type != ValueTypeInt) whole = nullptr;
  const auto* real = std::get_if<double>(&node.Value);
  if (node.Type != ValueTypeFloat) real = nullptr;
  switch (kind) {
    case SchemaKind::Integer:
      if (!whole) return refuse("an integer");
      // The integer is kept beside the double because a double is not exact above 2^53:
      // 9007199254740993 would turn into 9007199254740992.
      return SchemaBound{std::to_string(*whole), double(*whole), *whole};
    case SchemaKind::Float:
      if (whole) return SchemaBound{std::to_string(*whole), double(*whole), *whole};
      // NaN is refused because every ordering comparison with it is false, so it could not work as
      // a limit.
      if (!real || std::isnan(*real)) return refuse("a number");
      return SchemaBound{FormatFloat(*real), *real, std::nullopt};
    case SchemaKind::Duration: {
      if (node.Type != ValueTypeInt && node.Type != ValueTypeFloat && node.Type != ValueTypeString)
        return refuse("a duration (a number of seconds, or a text such as \"1m30s\")");
      DurationSeconds read = SecondsOf(node);
      if (!read.seconds) {
        problem(node, path, key, std::move(read.why));
        return std::nullopt;
      }
      // The text shows a number with its unit, so 90 reads "90s" in messages, while a text such as
      // "1m30s" stays as written. whole is left empty, which makes checkOrder() compare the
      // seconds.
      std::string text(textOf(&node));
      if (whole) text = std::to_string(*whole) + "s";
      if (real) text = FormatFloat(*real) + "s";
      return SchemaBound{std::move(text), *read.seconds, std::nullopt};
    }
    // Strings and lists come here, and so does the repeat of a field: their limits count
    // characters, elements or nodes.
    default:
      if (!whole || *whole < 0) return refuse("a count (a whole number, 0 or more)");
      return SchemaBound{std::to_string(*whole), double(*whole), *whole};
  }
}

void SchemaLoader::checkOrder(const Object* minNode, const std::optional<SchemaBound>& min,
                              const std::optional<SchemaBound>& max, PathSteps::Id path) {
  if (!min || !max || !minNode) return;
  // Two whole limits are compared as integers, to stay exact where doubles would round. Equal
  // limits are fine: min 3 with max 3 allows exactly 3.
  const bool above = min->whole && max->whole ? *min->whole > *max->whole : min->value > max->value;
  if (!above) return;
  problem(*minNode, path, "min", "\"min\" " + min->text + " is above \"max\" " + max->text);
}

const SchemaType* SchemaLoader::named(std::string_view name, const Object& node,
                                      PathSteps::Id path) {
  if (const auto at = impl_->byName.find(name); at != impl_->byName.end()) return at->second;
  // The words to suggest from are gathered at the first unknown name and then reused. By then
  // registerNames() has run, so the list is complete.
  if (!nearestType_) {
    // Relies on Any being the first kind and Block the last.
    for (SchemaKind k = SchemaKind::Any; k <= SchemaKind::Block;
         k = SchemaKind(std::uint8_t(k) + 1))
      typeWords_.push_back(SchemaKindName(k));
    for (const SchemaType* t : impl_->named)
      typeWords_.push_back(t->name);
    nearestType_.emplace(typeWords_);
  }
  problem(node, path, "type", "unknown type " + Quote(name),
          words::DidYouMean((*nearestType_)(name)));
  return nullptr;
}

// Builds the lookup tables of each type that has fields or values, and of every block, even an
// empty one. Aliases are still empty placeholders at this point, so they are passed over and get
// their index when they are resolved.
void SchemaLoader::buildIndexes() {
  for (SchemaType& type : impl_->types) {
    if (type.fields.empty() && type.values.empty() && type.kind != SchemaKind::Block) continue;
    auto index = std::make_shared<SchemaType::Index>();
    for (const SchemaField* f : type.fields) {
      // place counts all the fields, needed only those that must be given. If a is optional and b
      // and c are required, their places are 0, 1 and 2, and b and c are 0 and 1 among the needed.
      IndexedField indexed{f, std::uint32_t(index->ordered.size()), IndexedField::kNotNeeded};
      if (f->minCount > 0) {
        indexed.needed = std::uint32_t(index->needed.size());
        index->needed.push_back(f);
      }
      index->fields.emplace(f->key, indexed.place);
      index->ordered.push_back(indexed);
      index->fieldKeys.push_back(f->key);
    }
    for (const SchemaEnumValue& v : type.values) {
      // Points into type.values, which must therefore not change once the index is built.
      index->values.emplace(v.value, &v);
      index->valueTexts.push_back(v.value);
    }
    type.index = std::move(index);
  }
}

void SchemaLoader::resolveAliases() {
  // Each named type that names another is followed along the names once: its walk ends at a
  // type with a kind, at a name already resolved, at an unknown name, or back on itself.
  std::sort(aliases_.begin(), aliases_.end(),
            [](const Alias& a, const Alias& b) { return before(a.type->pos, b.type->pos); });
  // Holds positions in aliases_, so it has to be filled after the sort.
  std::unordered_map<const SchemaType*, std::size_t> aliasOf;
  for (std::size_t i = 0; i < aliases_.size(); ++i)
    aliasOf.emplace(aliases_[i].type, i);
  enum State : std::uint8_t { kNew, kWalking, kResolved, kBroken };
  std::vector<State> state(aliases_.size(), kNew);
  std::vector<std::size_t> walk;
  for (std::size_t start = 0; start < aliases_.size(); ++start) {
    if (state[start] != kNew) continue;
    walk.clear();
    std::size_t at = start;
    const SchemaType* resolved = nullptr;
    for (;;) {
      state[at] = kWalking;
      walk.push_back(at);
      const SchemaType* target = aliases_[at].target;
      if (!target) break;
      const auto next = aliasOf.find(target);
      // The target has a kind of its own, or an earlier walk has resolved it: either way it is
      // ready to copy from.
      if (next == aliasOf.end() || state[next->second] == kResolved) {
        resolved = target;
        break;
      }
      if (state[next->second] == kNew) {
        at = next->second;
        continue;
      }
      // The other state left is kBroken, whose cause has been dealt with by an earlier walk, so
      // this walk ends without a second report.
      if (state[next->second] == kWalking) {
        // A circle: from the walk's first visit of the type named last, round to it again.
        const auto first = std::find(walk.begin(), walk.end(), next->second);
        auto earliest = std::min_element(first, walk.end(), [&](std::size_t a, std::size_t b) {
          return before(aliases_[a].type->pos, aliases_[b].type->pos);
        });
        std::string names;
        const std::size_t length = std::size_t(walk.end() - first);
        const std::size_t offset = std::size_t(earliest - first);
        // Runs one step past the circle's length to close it with the name it began with. If a
        // names b, b names c and c names b, the circle is b and c; with c first in the text,
        // offset is 1 and the names read "c -> b -> c".
        for (std::size_t i = 0; i <= length; ++i) {
          if (i > 0) names += " -> ";
          names += aliases_[*(first + std::ptrdiff_t((offset + i) % length))].type->name;
        }
        const SchemaType& type = *aliases_[*earliest].type;
        Found& f = found_.emplace_back();
        f.pos = type.pos;
        f.path = paths_.Add(paths_.Add(0, PathStep::Key("type")), PathStep::Key(type.name));
        f.message = "type " + Quote(type.name) + " refers to itself: " + names;
      }
      break;
    }
    // Goes from the end of the walk back to its start, so each type copies from one that is
    // already complete. Without a resolved end the whole walk is broken, including the types that
    // merely lead into a circle.
    for (auto i = walk.rbegin(); i != walk.rend(); ++i) {
      SchemaType& type = *aliases_[*i].type;
      if (!resolved) {
        state[*i] = kBroken;
        broken_.insert(&type);
        continue;
      }
      state[*i] = kResolved;
      type.kind = resolved->kind;
      type.min = resolved->min;
      type.max = resolved->max;
      type.pattern = resolved->pattern;
      type.regex = resolved->regex;
      type.values = resolved->values;
      type.items = resolved->items;
      type.fields = resolved->fields;
      type.other = resolved->other;
      // The index is shared, not rebuilt, so its pointers to values lead to the type it was built
      // for, not to the copies made above.
      type.index = resolved->index;
      if (type.doc.empty()) type.doc = resolved->doc;
      // The next type back copies from this one, and so inherits the nearest doc along the names.
      resolved = &type;
    }
  }
}

void SchemaLoader::checkAfterResolving() {
  for (const Later& later : items_) {
    const SchemaType* items = later.list->items;
    // A missing or broken type already has its own problem, and its kind would say nothing here.
    if (!items || broken_.contains(items)) continue;
    if (items->kind == SchemaKind::List || items->kind == SchemaKind::Block) {
      Found& f = found_.emplace_back();
      f.pos = later.node->Pos();
      f.path = later.path;
      f.message = "the items of a list cannot be of the kind " +
                  std::string(SchemaKindName(items->kind)) + ": lists hold scalars only";
    }
  }
  for (const Later& later : labels_) {
    const SchemaType* type = later.field->type;
    if (!type || broken_.contains(type) || type->kind == SchemaKind::Block) continue;
    Found& f = found_.emplace_back();
    f.pos = later.node->Pos();
    f.path = later.path;
    f.message = notWith("label", type->kind) + ": a label names a block";
  }
  if (!found_.empty()) return;  // a default is checked against a whole model only
  for (const Later& later : defaults_) {
    // The default goes through the same walk as a field's node, so it is held to the rules of the
    // field's type. Each one gets a fresh walk with its own limit on problems.
    SchemaWalk walk(kMaxProblems);
    walk.FieldNode(*later.node, *later.field);
    for (SchemaProblem& p : walk.Finish(paths_.Text(later.path))) {
      if (p.warning) continue;
      Found& f = found_.emplace_back();
      f.pos = p.pos;
      f.message = std::move(p.message);
      f.help = std::move(p.help);
      // The walk gives its paths as text, which finish() prefers to the id in f.path.
      f.pathText = std::move(p.path);
    }
  }
}

// Hands over the model, or the problems when there are any. impl_ is moved out on success, so the
// loader can't be used again.
SchemaLoad SchemaLoader::finish() {
  SchemaLoad out;
  if (found_.empty()) {
    out.schema = Schema(std::move(impl_));
    return out;
  }
  // The sort is stable so that problems at the same position stay in the order they were found.
  std::stable_sort(found_.begin(), found_.end(),
                   [](const Found& a, const Found& b) { return before(a.pos, b.pos); });
  const std::size_t kept = std::min(found_.size(), kMaxProblems);
  for (std::size_t i = 0; i < kept; ++i) {
    Found& f = found_[i];
    SchemaProblem& p = out.problems.emplace_back();
    p.path = f.pathText ? std::move(*f.pathText) : paths_.Text(f.path);
    p.pos = f.pos;
    p.message = std::move(f.message);
    p.help = std::move(f.help);
  }
  // The last entry counts what was left out, on top of the limit and without a place: 3 problems
  // too many give "and 3 more problems".
  if (found_.size() > kept) {
    const std::size_t more = found_.size() - kept;
    out.problems.push_back(
        {{},
         {},
         "and " + std::to_string(more) + (more == 1 ? " more problem" : " more problems"),
         {},
         false,
         nullptr});
  }
  return out;
}

// The reference is held while further types are added, so impl_->types must not move its elements
// as it grows.
SchemaType& SchemaLoader::newType(SchemaKind kind, Position pos) {
  SchemaType& type = impl_->types.emplace_back();
  type.kind = kind;
  type.pos = pos;
  return type;
}

void SchemaLoader::problem(const Object& node, PathSteps::Id path, std::string_view key,
                           std::string message, std::string help) {
  Found& f = found_.emplace_back();
  f.pos = node.Pos();
  // An empty key puts the problem at the path itself; otherwise the path is extended by the key.
  f.path = key.empty() ? path : paths_.Add(path, PathStep::Key(key));
  f.message = std::move(message);
  f.help = std::move(help);
}

SchemaLoad Schema::Load(std::string_view text) {
  return SchemaLoader::Load(text, true);
}

}  // namespace tuk
