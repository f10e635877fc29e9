#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "decode/suggest.hpp"
#include "schema/model.hpp"
#include "schema/path_steps.hpp"

namespace tuk {

// Makes a schema's model from its text: the types and fields its tree describes, the names
// resolved, and every rule that the schema of schemas cannot say checked (names defined twice
// or never, circles of names, keys that do not go with a kind, limits, patterns, defaults). It
// works through the tree's bodies with a stack of its own, so that no depth of a schema can
// exhaust the call stack.
class SchemaLoader {
 public:
  // Loads text; checked says whether to check its tree against the schema of schemas first,
  // which every schema but that one is.
  static SchemaLoad Load(std::string_view text, bool checked);

 private:
  // What a body of the schema describes.
  enum class Role : std::uint8_t {
    Root,   // the top level: the document's block
    Named,  // a named type's body
    Field,  // a field's body
    Items,  // a list's items
    Other,  // what a block's other keys hold
  };
  // A body still to read: its node, what it describes, the type that holds it (the named type
  // itself for Named), the field it describes (Field, Other), where an in-place type of it
  // stands, and its path in the schema.
  struct Body {
    const Object* node = nullptr;
    Role role = Role::Root;
    SchemaType* owner = nullptr;
    SchemaField* field = nullptr;
    Position pos;
    PathSteps::Id path = 0;
  };
  // A named type whose type is another name, filled in from that type once all are read.
  struct Alias {
    SchemaType* type = nullptr;
    const SchemaType* target = nullptr;
  };
  // A problem, its path not yet written.
  struct Found {
    Position pos;
    PathSteps::Id path = 0;
    std::string message;
    std::string help;
    std::optional<std::string> pathText;  // a path already written, for a default's problems
  };

  explicit SchemaLoader(tuk::Root tree);
  // Reads the whole tree, then resolves and checks what needs every type read first.
  SchemaLoad run();

  // Makes a type for each named type of the top level, so that any body may name any of them.
  void registerNames(const Object& top);
  // Reads one body: its type, its keys, and queues the bodies it holds.
  void read(const Body& body);
  // Reads the keys that a type's kind takes, each a problem on a kind that takes no such key.
  void readTypeKeys(const Object& node, SchemaType& type, PathSteps::Id path);
  // Refuses the keys that only a type's own definition may hold, on a body naming the type name.
  void refuseTypeKeys(const Object& node, std::string_view name, PathSteps::Id path);
  // Reads what only a field says: required, default, deprecated, repeat, label.
  void readFieldKeys(const Object& node, SchemaField& field, PathSteps::Id path);
  // Makes a field of owner for each label of the field entries from chain on.
  void readFields(const Object& chain, SchemaType& owner, PathSteps::Id path);
  // Makes owner's field of other keys, from an other entry.
  void readOther(const Object& node, SchemaType& owner, PathSteps::Id path);
  // Reads the values of the enum entries from chain on.
  void readValues(const Object& chain, SchemaType& type);
  // Compiles a pattern entry into type, or reports what RE2 says of it.
  void readPattern(const Object& node, SchemaType& type, PathSteps::Id path);
  // A min or max entry as a limit of a kind's values (a count, for lists, strings and repeat),
  // or none after a problem.
  std::optional<SchemaBound> readBound(const Object& node, SchemaKind kind, PathSteps::Id path);
  // Reports a min above its max, at the min entry.
  void checkOrder(const Object* minNode, const std::optional<SchemaBound>& min,
                  const std::optional<SchemaBound>& max, PathSteps::Id path);
  // The named type of this name, or null after a problem at node.
  const SchemaType* named(std::string_view name, const Object& node, PathSteps::Id path);

  // Fills each named type that names another with what that one holds, and reports circles.
  void resolveAliases();
  // Makes each block's and enumeration's lookup tables.
  void buildIndexes();
  // The checks that need resolved types: items and labelled fields of the right kind, defaults.
  void checkAfterResolving();
  // The schema, or the problems found in the order of their places.
  SchemaLoad finish();

  // A new type of the schema's own.
  SchemaType& newType(SchemaKind kind, Position pos);
  // Records a problem at node, whose path is path and then key (none when empty).
  void problem(const Object& node, PathSteps::Id path, std::string_view key, std::string message,
               std::string help = {});

  std::shared_ptr<Schema::Impl> impl_;
  PathSteps paths_;
  std::vector<Body> bodies_;
  std::vector<Alias> aliases_;
  // What is checked once the names are resolved: the types of lists' items, of labelled fields,
  // and defaults; each with the node and the path of its schema entry.
  struct Later {
    const SchemaType* list = nullptr;
    const SchemaField* field = nullptr;
    const Object* node = nullptr;
    PathSteps::Id path = 0;
  };
  std::vector<Later> items_, labels_, defaults_;
  std::unordered_set<const SchemaType*> broken_;  // named types in a circle, or naming one
  std::vector<Found> found_;
  std::vector<std::string_view> typeWords_;  // kinds and names, for "did you mean"
  std::optional<NearestWord> nearestType_;
};

}  // namespace tuk
