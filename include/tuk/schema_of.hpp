#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tuk/decode.hpp"
#include "tuk/format.hpp"

// The schema of a struct that Decode reads, written from its TUK_FIELDS, so that a program can
// give editors and `tuk check` the rules its configuration must keep:
//
//   struct Config { std::map<std::string, Service> service; std::string banner; };
//   TUK_FIELDS(Config, service, banner)
//   std::cout << tuk::SchemaOf<Config>();
//
// How each type is described:
// - bool: boolean. Integers: integer, between the type's limits. float, double: float.
//   std::string, std::string_view: string. Enums named by TUK_ENUM: a string, one of the names.
//   std::chrono durations: duration (not below zero unless the field is tuk::negative_allowed).
// - A struct with TUK_FIELDS: a named type, a block with a field per member. Its name is
//   tuk::SchemaName<T>::value where the program specialises it, else the key of the first field
//   that holds it, capitalised ("database" gives "Database"), with a number added when another
//   struct took the name first.
// - std::optional<T>: T's rules, the key not required. Decode also takes null for it, which no
//   kind but any covers: an optional of a scalar or a list is therefore any, and its doc says
//   what it holds.
// - std::vector<T>: a list of T for a scalar T; for a struct (or any other T read from a node of
//   its own) the key given any number of times, each node a T.
// - A map from strings: a block whose other keys hold its values; for values that are blocks
//   themselves (structs, maps) a labelled field (service "web" { }), each label a value.
// - Field options: tuk::required, tuk::range (min and max), tuk::positive (a min above zero),
//   tuk::non_empty (a min length, count of elements or of nodes). A tuk::check test has no
//   schema form and is left out, as is anything read through a Decoder of the program's own
//   (any).
//
// The two differ at the edges: Decode also takes a single value where a vector is expected,
// and the schema also takes what a tuk::check refuses, and a duration that is no whole number
// of the type's units ("1.5ms" for std::chrono::milliseconds).
namespace tuk {

// The name of a struct's type in the schema that SchemaOf writes; specialise it to choose one:
//   template <> struct tuk::SchemaName<Service> {
//     static constexpr std::string_view value = "Service";
//   };
// An empty name (the default) lets SchemaOf make one up.
template <class T>
struct SchemaName {
  static constexpr std::string_view value{};
};

namespace schema_of {

template <class V>
struct Optional : std::false_type {};
template <class V>
struct Optional<std::optional<V>> : std::true_type {
  using inner = V;
};

template <class V>
struct Vector : std::false_type {};
template <class V, class A>
struct Vector<std::vector<V, A>> : std::true_type {
  using element = V;
};

template <class V>
struct Map : std::false_type {};
template <class K, class V, class C, class A>
requires std::constructible_from<K, std::string_view>
struct Map<std::map<K, V, C, A>> : std::true_type {
  using mapped = V;
};
template <class K, class V, class H, class E, class A>
requires std::constructible_from<K, std::string_view>
struct Map<std::unordered_map<K, V, H, E, A>> : std::true_type {
  using mapped = V;
};

// A value written as one scalar: a list can hold it.
template <class V>
concept Scalar = std::same_as<V, bool> || DecodableInteger<V> || std::floating_point<V> ||
    std::same_as<V, std::string> || std::same_as<V, std::string_view> || NamedEnum<V> ||
    decoding::isDuration<V>;

// A value that is one scalar or a list of them.
template <class V>
concept ScalarOrList = Scalar<V> ||(Vector<V>::value&& Scalar<typename Vector<V>::element>);

// A value written as a body in braces: as a map's value, it makes the map's key labelled.
template <class V>
concept Blocky = Described<V> || Map<V>::value;

// A vector read one element per node of its key: its elements are no scalars.
template <class V>
concept NodeVector = Vector<V>::value && !Scalar<typename Vector<V>::element>;

// A map read one value per label of its key: its values are blocks.
template <class V>
concept LabelMap = Map<V>::value && Blocky<typename Map<V>::mapped>;

// A limit's number: whole, or a double.
struct Number {
  bool whole = true;
  std::int64_t i = 0;
  double d = 0;

  template <decoding::LimitNumber N>
  static Number of(N n) {
    if constexpr (std::is_integral_v<N>) {
      if (std::cmp_greater(n, std::numeric_limits<std::int64_t>::max()))
        return {true, std::numeric_limits<std::int64_t>::max(), 0};
      return {true, std::int64_t(n), 0};
    } else {
      return {false, 0, double(n)};
    }
  }
  double value() const { return whole ? double(i) : d; }
  bool operator<(const Number& o) const {
    if (whole && o.whole) return i < o.i;
    return value() < o.value();
  }
};

// A tuk number's text for a double: a float with an exponent where it needs one.
inline std::string FloatText(double v) {
  std::string text = FormatFloat(v);
  const std::size_t plus = text.find("e+");
  if (plus != std::string::npos) text.erase(plus + 1, 1);
  return text;
}

inline std::string NumberText(const Number& n) {
  return n.whole ? std::to_string(n.i) : FloatText(n.d);
}

// A tuk string literal.
inline std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// What a field's options say of its value, gathered from its limits.
struct Limits {
  std::optional<Number> lo, hi;  // tuk::range
  bool positive = false;
  bool nonEmpty = false;
  bool negativeAllowed = false;

  template <decoding::LimitNumber N>
  void add(const Range<N>& r) {
    lo = Number::of(r.lo);
    hi = Number::of(r.hi);
  }
  void add(const Positive&) { positive = true; }
  void add(const NonEmpty&) { nonEmpty = true; }
  template <class F>
  void add(const Check<F>&) {}
};

// The text being written, and the structs met that wait for their type entries.
class Writer {
 public:
  // An entry on a line of its own, indented depth levels.
  void line(int depth, std::string_view text) {
    out_.append(std::size_t(depth) * 2, ' ');
    out_ += text;
    out_ += '\n';
  }
  void open(int depth, std::string_view head) { line(depth, std::string(head) + " {"); }
  void close(int depth) { line(depth, "}"); }

  // The name of struct S's type, registering S the first time, when key is the field that
  // holds it.
  template <Described S>
  std::string typeName(std::string_view key);

  // Writes the type entry of every struct registered, including those found on the way.
  void writeTypes();

  std::string take() && { return std::move(out_); }

 private:
  struct Pending {
    const void* id;
    std::string name;
    void (*write)(Writer&);
  };
  template <class S>
  static constexpr char kId = 0;

  std::string out_;
  std::vector<Pending> types_;
  std::unordered_map<const void*, std::size_t> byId_;
  std::unordered_map<std::string, const void*> byName_;
};

template <class V>
void WriteType(Writer& w, int depth, const Limits& limits, std::string_view key);
template <Described S>
void WriteFields(Writer& w, int depth);

// The min and max of an integer type, narrowed by the field's limits. A limit that is no limit
// (the whole range of a 64-bit integer) is left out; the text has no number below
// -9223372036854775807.
template <class V>
void WriteIntegerLimits(Writer& w, int depth, const Limits& limits) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  Number lo = Number::of(std::max<std::int64_t>(std::numeric_limits<V>::min(), -kMost));
  Number hi = Number::of(std::numeric_limits<V>::max());
  if (limits.lo && lo < *limits.lo) lo = *limits.lo;
  if (limits.hi && *limits.hi < hi) hi = *limits.hi;
  if (limits.positive && lo < Number{true, 1, 0}) lo = {true, 1, 0};
  // A fractional limit on an integer: the nearest whole number within it.
  if (!lo.whole) lo = {true, std::int64_t(std::ceil(lo.d)), 0};
  if (!hi.whole) hi = {true, std::int64_t(std::floor(hi.d)), 0};
  if (lo.i > -kMost) w.line(depth, "min = " + NumberText(lo));
  if (hi.i < kMost) w.line(depth, "max = " + NumberText(hi));
}

// The entries of a TYPE body for a value of type V, found under key (which names a struct's
// type).
template <class V>
void WriteType(Writer& w, int depth, const Limits& limits, std::string_view key) {
  if constexpr (std::same_as<V, bool>) {
    w.line(depth, "type = \"boolean\"");
  } else if constexpr (DecodableInteger<V>) {
    w.line(depth, "type = \"integer\"");
    WriteIntegerLimits<V>(w, depth, limits);
  } else if constexpr (std::floating_point<V>) {
    w.line(depth, "type = \"float\"");
    std::optional<Number> lo = limits.lo;
    // Above zero: at least the least double above zero.
    const Number least{false, 0, std::numeric_limits<double>::denorm_min()};
    if (limits.positive && (!lo || lo->value() < least.d)) lo = least;
    if (lo) w.line(depth, "min = " + NumberText(*lo));
    if (limits.hi) w.line(depth, "max = " + NumberText(*limits.hi));
  } else if constexpr (std::same_as<V, std::string> || std::same_as<V, std::string_view>) {
    w.line(depth, "type = \"string\"");
    if (limits.nonEmpty) w.line(depth, "min = 1");
  } else if constexpr (NamedEnum<V>) {
    w.line(depth, "type = \"string\"");
    for (const auto& [name, value] : tukEnumNames(V{})) {
      static_cast<void>(value);
      w.line(depth, "enum " + Quoted(name) + " { }");
    }
  } else if constexpr (decoding::isDuration<V>) {
    w.line(depth, "type = \"duration\"");
    using Period = typename V::period;
    using Rep = typename V::rep;
    const double tick = double(Period::num) / double(Period::den);
    if (limits.negativeAllowed) {
      // The least the type holds, in seconds; a float type's, which may be beyond any double,
      // as a number far below any duration given.
      const double least = double(std::numeric_limits<Rep>::lowest()) * tick;
      w.line(depth, "min = " + FloatText(std::max(least, -1e300)));
    } else if (limits.positive) {
      // Above zero: at least one tick of a whole number of ticks.
      const double least =
          std::is_floating_point_v<Rep> ? std::numeric_limits<double>::denorm_min() : tick;
      w.line(depth, "min = " + FloatText(least));
    }
  } else if constexpr (Optional<V>::value) {
    WriteType<typename Optional<V>::inner>(w, depth, limits, key);
  } else if constexpr (Vector<V>::value) {
    w.line(depth, "type = \"list\"");
    if (limits.nonEmpty) w.line(depth, "min = 1");
    w.open(depth, "items");
    WriteType<typename Vector<V>::element>(w, depth + 1, {}, key);
    w.close(depth);
  } else if constexpr (Map<V>::value) {
    w.line(depth, "type = \"block\"");
    w.open(depth, "other");
    WriteType<typename Map<V>::mapped>(w, depth + 1, {}, key);
    w.close(depth);
  } else if constexpr (Described<V>) {
    w.line(depth, "type = " + Quoted(w.typeName<V>(key)));
  } else {
    w.line(depth, "type = \"any\"");
  }
}

// What a scalar or a list is, in words, for a doc.
template <class V>
constexpr std::string_view KindWords() {
  if constexpr (std::same_as<V, bool>) {
    return "a boolean";
  } else if constexpr (DecodableInteger<V>) {
    return "an integer";
  } else if constexpr (std::floating_point<V>) {
    return "a float";
  } else if constexpr (decoding::isDuration<V>) {
    return "a duration";
  } else if constexpr (Vector<V>::value) {
    return "a list";
  } else {
    return "a string";
  }
}

// The type of one node of a key that may be given several times, or of one label's value.
template <class V>
void WriteNodeType(Writer& w, int depth, std::string_view key) {
  if constexpr (Described<V>) {
    w.line(depth, "type = " + Quoted(w.typeName<V>(key)));
  } else {
    WriteType<V>(w, depth, {}, key);
  }
}

// The FIELD body of a member of type M, from its key, options and limits.
template <class M>
void WriteField(Writer& w, int depth, std::string_view key, bool required, const Limits& limits) {
  using V = typename decoding::LimitedValue<M>::type;
  w.open(depth, "field " + Quoted(key));
  const int in = depth + 1;
  if constexpr (Optional<M>::value && ScalarOrList<V>) {
    // Null, or a value: no kind but any takes both.
    w.line(in, "type = \"any\"");
    w.line(in, "doc = " + Quoted("null, or " + std::string(KindWords<V>())));
  } else if constexpr (NodeVector<V>) {
    WriteNodeType<typename Vector<V>::element>(w, in, key);
    w.line(in, limits.nonEmpty && !required ? "repeat { min = 1 }" : "repeat { }");
  } else if constexpr (LabelMap<V>) {
    WriteNodeType<typename Map<V>::mapped>(w, in, key);
    w.line(in, "label { }");
    if (limits.nonEmpty && !required) w.line(in, "repeat { min = 1 }");
  } else if constexpr (Described<V>) {
    w.line(in, "type = " + Quoted(w.typeName<V>(key)));
  } else {
    WriteType<V>(w, in, limits, key);
  }
  if (required) w.line(in, "required = true");
  w.close(depth);
}

// The field entries of struct S.
template <Described S>
void WriteFields(Writer& w, int depth) {
  std::apply(
      [&](const auto&... f) {
        (
            [&](const auto& field) {
              using M =
                  std::remove_cvref_t<decltype(static_cast<const S*>(nullptr)->*field.member)>;
              Limits limits;
              limits.negativeAllowed = field.negativeAllowed;
              std::apply([&](const auto&... l) { (limits.add(l), ...); }, field.limits);
              WriteField<M>(w, depth, field.key, field.required, limits);
            }(f),
            ...);
      },
      FieldTable<S>::fields);
}

template <Described S>
std::string Writer::typeName(std::string_view key) {
  const void* id = &kId<S>;
  if (const auto found = byId_.find(id); found != byId_.end()) return types_[found->second].name;
  std::string base(SchemaName<S>::value);
  if (base.empty()) {
    // The key, capitalised, with what a type name may not hold replaced by '_'.
    for (const char c : key) {
      const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '.' || c == '-';
      base += ok ? c : '_';
    }
    if (base.empty() || !((base[0] >= 'A' && base[0] <= 'Z') ||
                          (base[0] >= 'a' && base[0] <= 'z') || base[0] == '_')) {
      base.insert(0, "T");
    }
    if (base[0] >= 'a' && base[0] <= 'z') base[0] = char(base[0] - 'a' + 'A');
  }
  std::string name = base;
  for (std::size_t n = 2; byName_.contains(name); ++n)
    name = base + std::to_string(n);
  byId_.emplace(id, types_.size());
  byName_.emplace(name, id);
  types_.push_back({id, name, [](Writer& w) { WriteFields<S>(w, 1); }});
  return name;
}

inline void Writer::writeTypes() {
  // Writing a type may register more: the loop reads the size afresh.
  for (std::size_t i = 0; i < types_.size(); ++i) {
    line(0, "");
    open(0, "type " + Quoted(types_[i].name));
    line(1, "type = \"block\"");
    types_[i].write(*this);
    close(0);
  }
}

}  // namespace schema_of

// The schema text of struct T, as Decode reads it: T's fields at the top level, the structs it
// holds as named types after them. Schema::Load takes it.
template <Described T>
std::string SchemaOf() {
  schema_of::Writer w;
  schema_of::WriteFields<T>(w, 0);
  w.writeTypes();
  return std::move(w).take();
}

}  // namespace tuk
