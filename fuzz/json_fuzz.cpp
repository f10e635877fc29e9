// Writes every tree that parses as JSON, reads the JSON back with an independent strict parser,
// and checks that it is one object that matches the tree node for node: member names and their
// order, a chain of several nodes as an array, and every value of the same kind and value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "tuk/json.hpp"
#include "tuk/parse.hpp"

namespace {

// Keeps members in the order written, and a repeated member name collapses into one, which the
// member count then shows.
using Json = nlohmann::ordered_json;

void require(bool ok) {
  if (!ok) std::abort();
}

// A node and the JSON it should have given: as its parent's member shows it (its value, or its
// chain as an array), or its own value alone.
struct Pending {
  const tuk::Object* node;
  const Json* json;
  bool chain;
};

struct ScalarCheck {
  const Json& j;
  bool operator()(std::monostate) const { return j.is_null(); }
  bool operator()(double v) const {
    if (!std::isfinite(v)) return j.is_null();
    return j.is_number_float() && j.get<double>() == v &&
           std::signbit(j.get<double>()) == std::signbit(v);
  }
  bool operator()(std::int64_t v) const {
    return j.is_number_integer() && j.get<std::int64_t>() == v;
  }
  bool operator()(std::string_view v) const {
    return j.is_string() && j.get_ref<const std::string&>() == v;
  }
  bool operator()(bool v) const { return j.is_boolean() && j.get<bool>() == v; }
  bool operator()(const tuk::ObjectList&) const { return j.is_null(); }
};

void checkValue(const tuk::Object& o, const Json& j, std::vector<Pending>& pending) {
  const auto* items = std::get_if<tuk::ObjectList>(&o.Value);
  if (o.Type == tuk::ValueTypeList && items) {
    require(j.is_array() && j.size() == items->size());
    for (std::size_t i = 0; i < items->size(); ++i)
      pending.push_back({(*items)[i], &j[i], false});
  } else if (o.Type == tuk::ValueTypeObject) {
    require(j.is_object());
    const auto& members = j.get_ref<const Json::object_t&>();
    auto member = members.begin();
    if (items) {
      for (const tuk::Object* item : *items) {
        if (!item) continue;
        require(member != members.end() && member->first == item->Key);
        pending.push_back({item, &member->second, true});
        ++member;
      }
    }
    require(member == members.end());
  } else {
    require(std::visit(ScalarCheck{j}, o.Value));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tuk::ParseResult parsed = tuk::Parse(text);
  if (!parsed.root) return 0;

  const Json json = Json::parse(tuk::ToJson(*parsed.root), nullptr, /*allow_exceptions=*/false);
  require(json.is_object());

  std::vector<Pending> pending{{parsed.root.get(), &json, true}};
  while (!pending.empty()) {
    const Pending p = pending.back();
    pending.pop_back();
    if (!p.node) {
      require(p.json->is_null());
      continue;
    }
    if (!p.chain || !p.node->Next) {
      checkValue(*p.node, *p.json, pending);
      continue;
    }
    const auto& values = *p.json;
    require(values.is_array() && values.size() == std::size_t(p.node->Len()));
    std::size_t i = 0;
    for (const tuk::Object* n = p.node; n; n = n->Next)
      pending.push_back({n, &values[i++], false});
  }
  return 0;
}
