#pragma once

#include <string>
#include <string_view>

#include "cold.hpp"
#include "nlohmann_parser.hpp"
#include "parser.hpp"
#include "rapidjson_parser.hpp"
#include "simdjson_parser.hpp"
#include "tomlplusplus_parser.hpp"
#include "tuk_parsers.hpp"
#include "warm.hpp"
#include "yaml_cpp_parser.hpp"

namespace bench {

// One library under test, by name: its data file and its two ways of being measured.
struct Library {
  std::string_view name;
  std::string_view file;  // the data file it reads, in a folder written by make_data.py
  int (*cold)(const std::string& file);
  void (*warm)(const std::string& file, const std::string& label);
};

template <Parser P>
constexpr Library Entry() {
  return {P::kName, P::kFile, &RunCold<P>, &RegisterWarm<P>};
}

inline constexpr Library kLibraries[] = {
    Entry<TukParse>(), Entry<TukLex>(),       Entry<RapidJson>(), Entry<SimdJson>(),
    Entry<Nlohmann>(), Entry<TomlPlusPlus>(), Entry<YamlCpp>(),
};

}  // namespace bench
