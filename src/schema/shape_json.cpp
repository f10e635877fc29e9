#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "schema/field_shape.hpp"
#include "tuk/json.hpp"
#include "tuk/schema_shape.hpp"

namespace tuk {

namespace {

// Appends a node's own value as AppendJson writes it, whatever follows it on its chain.
void appendAlone(std::string& out, const Object& node) {
  Object alone = node;
  alone.Next = nullptr;
  AppendJson(out, alone);
}

// Appends a key of an object, as AppendJson writes a string node holding it.
void appendKey(std::string& out, std::string_view key) {
  AppendJson(out, Object({}, ValueTypeString, key));
  out.push_back(':');
}

// The entries of a block node: the heads of its same-key chains.
const ObjectList* entriesOf(const Object& block) {
  return block.Type == ValueTypeObject ? std::get_if<ObjectList>(&block.Value) : nullptr;
}

// Whether a labelled field's chain can be written as one object of labels: each node is a block,
// and no label is given twice, within one node or across them.
bool labelsWritable(const Object& head) {
  std::unordered_set<std::string_view> seen;
  for (const Object* node = &head; node; node = node->Next) {
    if (node->Type != ValueTypeObject) return false;
    const ObjectList* labels = entriesOf(*node);
    if (!labels) continue;
    for (const Object* label : *labels) {
      if (label && (label->Next || !seen.insert(label->Key).second)) return false;
    }
  }
  return true;
}

// A piece of the output still to be written.
struct Piece {
  enum Kind {
    kText,     // a fixed text
    kValue,    // a node's own value, of type (null: as AppendJson writes it)
    kMember,   // a chain of a block of type: its key, a colon and its nodes' values
    kLabel,    // a label of a labelled field, of type: its key, a colon and its block
    kDefault,  // a field's default, with its key
  } kind;
  const Object* node = nullptr;
  const SchemaType* type = nullptr;
  const SchemaField* field = nullptr;
  std::string_view text = {};
};

class Writer {
 public:
  Writer(const Schema& schema, const ShapeOptions& options, std::string& out)
      : schema_(schema), options_(options), out_(out) {}

  void run(const Object& root) {
    pending_.push_back({Piece::kValue, &root, &schema_.Root()});
    while (!pending_.empty()) {
      const Piece p = pending_.back();
      pending_.pop_back();
      switch (p.kind) {
        case Piece::kText:
          out_ += p.text;
          break;
        case Piece::kValue:
          value(*p.node, p.type);
          break;
        case Piece::kMember:
          member(*p.node, *p.type);
          break;
        case Piece::kLabel:
          appendKey(out_, p.node->Key);
          pending_.push_back({Piece::kValue, p.node, p.type});
          break;
        case Piece::kDefault:
          appendKey(out_, p.field->key);
          defaultValue(*p.field);
          break;
      }
    }
  }

 private:
  void text(std::string_view t) {
    pending_.push_back({Piece::kText, nullptr, nullptr, nullptr, t});
  }

  // Opens a JSON container: writes open now, and pushes close and the pieces between, with
  // commas, so that they come out in order.
  void container(char open, std::string_view close, const std::vector<Piece>& items) {
    out_.push_back(open);
    text(close);
    for (std::size_t i = items.size(); i-- > 0;) {
      pending_.push_back(items[i]);
      if (i > 0) text(",");
    }
  }

  // A node's own value: a block of a known type member by member, any other as AppendJson
  // writes it.
  void value(const Object& node, const SchemaType* type) {
    const SchemaType* block = schema::BlockType(type);
    if (!block || node.Type != ValueTypeObject) {
      appendAlone(out_, node);
      return;
    }
    std::vector<Piece> items;
    if (const ObjectList* entries = entriesOf(node)) {
      for (const Object* entry : *entries) {
        if (entry) items.push_back({Piece::kMember, entry, block});
      }
    }
    if (options_.defaults) addDefaults(*block, items);
    container('{', "}", items);
  }

  // The pieces of the fields with a default that the block (whose members are items) lacks.
  void addDefaults(const SchemaType& block, std::vector<Piece>& items) {
    const std::vector<const SchemaField*>& defaulted = defaultedFields(block);
    if (defaulted.empty()) return;
    std::unordered_set<std::string_view> given;
    for (const Piece& item : items)
      given.insert(item.node->Key);
    for (const SchemaField* field : defaulted) {
      if (!given.contains(field->key)) items.push_back({Piece::kDefault, nullptr, nullptr, field});
    }
  }

  // The fields of a block type that have a default, in the schema's order; found once a type.
  const std::vector<const SchemaField*>& defaultedFields(const SchemaType& block) {
    const auto [it, added] = defaulted_.try_emplace(&block);
    if (added) {
      for (const SchemaField* field : block.fields) {
        if (field->defaultValue) it->second.push_back(field);
      }
    }
    return it->second;
  }

  // A member of a block of type block: the chain from head on, shaped by its field.
  void member(const Object& head, const SchemaType& block) {
    appendKey(out_, head.Key);
    const SchemaField* field = schema::FieldOf(block, head.Key);
    if (!field) {
      AppendJson(out_, head);
      return;
    }
    std::vector<Piece> items;
    if (field->label) {
      if (!labelsWritable(head)) {
        AppendJson(out_, head);
        return;
      }
      for (const Object* node = &head; node; node = node->Next) {
        if (const ObjectList* labels = entriesOf(*node)) {
          for (const Object* label : *labels) {
            if (label) items.push_back({Piece::kLabel, label, field->type});
          }
        }
      }
      container('{', "}", items);
      return;
    }
    if (!schema::IsRepeated(*field) && !head.Next) {
      value(head, field->type);
      return;
    }
    for (const Object* node = &head; node; node = node->Next)
      items.push_back({Piece::kValue, node, field->type});
    container('[', "]", items);
  }

  // A field's default, shaped as the field's value would be: in an array for a repeated field.
  void defaultValue(const SchemaField& field) {
    const Object& given = *field.defaultValue;
    if (field.label) {
      appendAlone(out_, given);
    } else if (schema::IsRepeated(field)) {
      container('[', "]", {{Piece::kValue, &given, field.type}});
    } else {
      value(given, field.type);
    }
  }

  const Schema& schema_;
  const ShapeOptions& options_;
  std::string& out_;
  std::vector<Piece> pending_;
  std::unordered_map<const SchemaType*, std::vector<const SchemaField*>> defaulted_;
};

}  // namespace

std::string ToJson(const Schema& schema, const Object& root, const ShapeOptions& options) {
  std::string out;
  Writer(schema, options, out).run(root);
  return out;
}

}  // namespace tuk
