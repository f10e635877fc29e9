#include "tuk/schema_json_schema.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tuk/json.hpp"
#include "tuk/object.hpp"
#include "tuk/schema.hpp"

namespace tuk {

namespace {

// The text of a duration, as decode reads it: numbers with units ("1m30s", "250ms", "1.5h").
// JSON Schema checks its form only: the time it gives is not held to the limits.
constexpr std::string_view kDurationTerms =
    R"((?:(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:ns|us|µs|ms|s|m|h|d))+)";
// A duration text of no time at all, which a '-' leaves at zero ("-0s").
constexpr std::string_view kZeroTerms = R"((?:(?:0+\.?0*|\.0+)(?:ns|us|µs|ms|s|m|h|d))+)";

void appendString(std::string& out, std::string_view s) {
  AppendJson(out, Object({}, ValueTypeString, s));
}

// A limit as a JSON number: exact when it is whole, else the double.
void appendBound(std::string& out, const SchemaBound& bound) {
  if (bound.whole) {
    out += std::to_string(*bound.whole);
  } else {
    AppendJson(out, Object({}, ValueTypeFloat, bound.value));
  }
}

// A pattern that must match the whole string. JSON Schema's patterns match anywhere, so it is
// anchored at both ends; the end is a look-ahead for no further character rather than '$',
// which some regex engines also let match before a final newline.
std::string wholeMatch(std::string_view pattern) {
  std::string out = "^(?:";
  out += pattern;
  out += ")(?![\\s\\S])";
  return out;
}

bool below(const std::optional<SchemaBound>& bound, double value) {
  return bound && bound->value < value;
}

// Writes the JSON Schema of a schema. Types and fields are written by a loop over a stack of
// pieces, so the depth of the schema's types never becomes the depth of the call stack; a
// named type is written once, under $defs, and everywhere else referred to.
class Writer {
 public:
  explicit Writer(const Schema& schema) : schema_(schema) {
    for (const SchemaType* type : schema.Types()) {
      if (type && !type->name.empty()) defNames_.try_emplace(type, type->name);
    }
  }

  std::string Write() {
    out_ += "{\"$schema\":\"https://json-schema.org/draft/2020-12/schema\"";
    if (!schema_.Doc().empty()) {
      out_ += ",\"description\":";
      appendString(out_, schema_.Doc());
    }
    // The root's members, then every named type under $defs, then the node schemas that
    // repeated fields refer to.
    Pieces root;
    typeMembers(schema_.Root(), false, root);
    push(std::move(root));
    drain();

    bool opened = false;
    for (const SchemaType* type : schema_.Types()) {
      // A name that stands for another type shares its definition.
      if (!type || type->name.empty() || !emitted_.insert(type).second) continue;
      out_ += opened ? "," : ",\"$defs\":{";
      opened = true;
      appendString(out_, defNames_.at(type));
      out_ += ":{";
      Pieces def;
      typeMembers(*type, true, def);
      def.push_back(Piece::Text("}"));
      push(std::move(def));
      drain();
    }
    // The node schemas of repeated fields with types of their own, found while writing, and
    // any found while writing those.
    for (std::size_t written = 0; written < nodeDefs_.size(); ++written) {
      out_ += opened ? "," : ",\"$defs\":{";
      opened = true;
      out_ += '"';
      out_ += std::to_string(written + 1);
      out_ += "\":";
      Pieces def;
      def.push_back(Piece::Node(nodeDefs_[written]));
      push(std::move(def));
      drain();
    }
    if (opened) out_ += '}';
    out_ += '}';
    return std::move(out_);
  }

 private:
  // What is left to write: a text, a type (a reference to a named one, or its members in braces),
  // a field's value as a document shows it (every node of the key), or one node of a field.
  struct Piece {
    enum class Kind : std::uint8_t { Text, Type, Field, Node } kind;
    std::string text;
    const SchemaType* type = nullptr;
    const SchemaField* field = nullptr;

    static Piece Text(std::string t) { return {Kind::Text, std::move(t), nullptr, nullptr}; }
    static Piece Type(const SchemaType* t) { return {Kind::Type, {}, t, nullptr}; }
    static Piece Field(const SchemaField* f) { return {Kind::Field, {}, nullptr, f}; }
    static Piece Node(const SchemaField* f) { return {Kind::Node, {}, nullptr, f}; }
  };
  using Pieces = std::vector<Piece>;

  // Puts pieces on the stack so that they come off in their order.
  void push(Pieces pieces) {
    for (std::size_t i = pieces.size(); i-- > 0;)
      stack_.push_back(std::move(pieces[i]));
  }

  void drain() {
    while (!stack_.empty()) {
      Piece p = std::move(stack_.back());
      stack_.pop_back();
      Pieces next;
      switch (p.kind) {
        case Piece::Kind::Text:
          out_ += p.text;
          break;
        case Piece::Kind::Type:
          writeType(*p.type, next);
          break;
        case Piece::Kind::Field:
          writeField(*p.field, next);
          break;
        case Piece::Kind::Node:
          out_ += '{';
          nodeMembers(*p.field, next);
          next.push_back(Piece::Text("}"));
          break;
      }
      push(std::move(next));
    }
  }

  // "$ref" to a named type's definition, without the braces, or nothing for a type written in
  // place. A type's name is an identifier (letters, digits, '_', '.', '-'), which a JSON
  // pointer and a URI fragment take as it is.
  bool writeRef(const SchemaType& type) {
    const auto found = defNames_.find(&type);
    if (found == defNames_.end()) return false;
    member("$ref");
    appendString(out_, "#/$defs/" + found->second);
    return true;
  }

  // A type as a JSON object: a reference for a named one, its members for one written in place.
  void writeType(const SchemaType& type, Pieces& next) {
    out_ += '{';
    if (!writeRef(type)) typeMembers(type, true, next);
    next.push_back(Piece::Text("}"));
  }

  // Starts a member: a comma unless it is the object's first.
  void member(std::string_view key) {
    if (out_.back() != '{') out_ += ',';
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }

  // The members that say what a value of the type is, written into the object open at the end
  // of out_; what holds other types goes to next.
  void typeMembers(const SchemaType& type, bool withDoc, Pieces& next) {
    if (withDoc && !type.doc.empty()) {
      member("description");
      appendString(out_, type.doc);
    }
    const auto limits = [&](std::string_view low, std::string_view high) {
      if (type.min) {
        member(low);
        appendBound(out_, *type.min);
      }
      if (type.max) {
        member(high);
        appendBound(out_, *type.max);
      }
    };
    switch (type.kind) {
      case SchemaKind::Any:
        break;
      case SchemaKind::String:
        member("type");
        out_ += "\"string\"";
        limits("minLength", "maxLength");
        if (!type.pattern.empty()) {
          member("pattern");
          appendString(out_, wholeMatch(type.pattern));
        }
        if (!type.values.empty()) {
          member("enum");
          out_ += '[';
          for (const SchemaEnumValue& v : type.values) {
            if (out_.back() != '[') out_ += ',';
            appendString(out_, v.value);
          }
          out_ += ']';
        }
        break;
      case SchemaKind::Integer:
        member("type");
        out_ += "\"integer\"";
        limits("minimum", "maximum");
        break;
      case SchemaKind::Float:
        member("type");
        out_ += "\"number\"";
        limits("minimum", "maximum");
        break;
      case SchemaKind::Boolean:
        member("type");
        out_ += "\"boolean\"";
        break;
      case SchemaKind::Null:
        member("type");
        out_ += "\"null\"";
        break;
      case SchemaKind::Duration: {
        // Seconds as a number, within the limits (not below zero unless the min is), or a text.
        member("anyOf");
        out_ += "[{\"type\":\"number\"";
        if (!type.min) out_ += ",\"minimum\":0";
        limits("minimum", "maximum");
        out_ += "},{\"type\":\"string\",\"pattern\":";
        // A '-' only where the limits let a duration be below zero, or before no time at all.
        std::string text = below(type.min, 0) ? "[-+]?" : "\\+?";
        text += kDurationTerms;
        if (!below(type.min, 0)) {
          text += "|-";
          text += kZeroTerms;
        }
        appendString(out_, wholeMatch(text));
        out_ += "}]";
        break;
      }
      case SchemaKind::List:
        member("type");
        out_ += "\"array\"";
        limits("minItems", "maxItems");
        if (type.items && type.items->kind != SchemaKind::Any) {
          member("items");
          next.push_back(Piece::Type(type.items));
        } else {
          // Lists hold scalars only, whatever their elements' type says.
          member("items");
          out_ += R"({"type":["string","number","boolean","null"]})";
        }
        break;
      case SchemaKind::Block: {
        member("type");
        out_ += "\"object\"";
        std::string required;
        for (const SchemaField* f : type.fields) {
          if (!f || (!f->required && f->minCount == 0)) continue;
          required += required.empty() ? "[" : ",";
          appendString(required, f->key);
        }
        if (!required.empty()) {
          member("required");
          out_ += required;
          out_ += ']';
        }
        if (!type.fields.empty()) {
          member("properties");
          out_ += '{';
          bool first = true;
          for (const SchemaField* f : type.fields) {
            if (!f) continue;
            std::string key = first ? "" : ",";
            first = false;
            appendString(key, f->key);
            key += ':';
            next.push_back(Piece::Text(std::move(key)));
            next.push_back(Piece::Field(f));
          }
          next.push_back(Piece::Text("}"));
        }
        next.push_back(Piece::Text(",\"additionalProperties\":"));
        if (type.other) {
          next.push_back(Piece::Field(type.other));
        } else {
          next.push_back(Piece::Text("false"));
        }
        break;
      }
    }
  }

  // The members of one node of a field: its type, or for a labelled field an object of its
  // labels, at least one.
  void nodeMembers(const SchemaField& field, Pieces& next) {
    if (field.label) {
      member("type");
      out_ += "\"object\"";
      member("minProperties");
      out_ += '1';
      member("propertyNames");
      next.push_back(Piece::Type(field.label));
      next.push_back(Piece::Text(",\"additionalProperties\":"));
      next.push_back(Piece::Type(field.type));
      return;
    }
    if (!writeRef(*field.type)) typeMembers(*field.type, false, next);
  }

  // A field's value as the document shows it: one node's value, or for a key that may be given
  // several times, that or an array of the nodes.
  void writeField(const SchemaField& field, Pieces& next) {
    out_ += '{';
    if (!field.doc.empty()) {
      member("description");
      appendString(out_, field.doc);
    }
    if (field.defaultValue) {
      member("default");
      AppendJson(out_, *field.defaultValue);
    }
    if (field.deprecated) {
      member("deprecated");
      out_ += "true";
    }
    if (field.maxCount == 0) {
      // A field that may not be given at all takes no value.
      member("not");
      out_ += "{}";
    }
    if (!field.type || field.maxCount == 0) {
      out_ += '}';
      return;
    }
    if (field.maxCount <= 1 && !field.label) {
      nodeMembers(field, next);
      next.push_back(Piece::Text("}"));
      return;
    }
    // One node shows as its value alone, several as an array of their values. tuk json with a
    // schema shapes them further: a repeated key is an array even for one node, a labelled key
    // an object of all its labels (at least as many as the nodes it needs).
    const std::string node = nodeRef(field);
    member("anyOf");
    out_ += '[';
    if (field.label) {
      out_.append(node, 0, node.size() - 1);
      out_ += ",\"minProperties\":";
      out_ += std::to_string(std::max<std::size_t>(field.minCount, 1));
      out_ += "},";
    } else if (field.minCount <= 1) {
      out_ += node;
      out_ += ',';
    }
    const std::size_t least = std::max<std::size_t>(field.minCount, field.label ? 2 : 1);
    if (field.maxCount >= least) {
      out_ += R"({"type":"array","minItems":)";
      out_ += std::to_string(least);
      if (field.maxCount != std::numeric_limits<std::size_t>::max()) {
        out_ += ",\"maxItems\":";
        out_ += std::to_string(field.maxCount);
      }
      out_ += ",\"items\":";
      out_ += node;
      out_ += '}';
    } else {
      out_ += "false";
    }
    out_ += "]}";
  }

  // A reference to the schema of one node of a repeated field: its named type's, or one to be
  // written under $defs, so that the value and the array of values share it.
  std::string nodeRef(const SchemaField& field) {
    if (!field.label) {
      const auto found = defNames_.find(field.type);
      if (found != defNames_.end()) {
        std::string ref = "{\"$ref\":";
        appendString(ref, "#/$defs/" + found->second);
        ref += '}';
        return ref;
      }
    }
    nodeDefs_.push_back(&field);
    std::string ref = "{\"$ref\":\"#/$defs/";
    ref += std::to_string(nodeDefs_.size());
    ref += "\"}";
    return ref;
  }

  const Schema& schema_;
  std::unordered_map<const SchemaType*, std::string> defNames_;
  std::unordered_set<const SchemaType*> emitted_;  // the named types written under $defs
  std::vector<const SchemaField*> nodeDefs_;
  std::vector<Piece> stack_;
  std::string out_;
};

}  // namespace

std::string ToJsonSchema(const Schema& schema) {
  return Writer(schema).Write();
}

}  // namespace tuk
