// Parses one configuration, written in tuk, JSON, TOML and YAML, with tuk and with other formats'
// parsers, each from memory into its own tree.
//
//   parse_bench DIR... [--benchmark_...]   repeated parses (Google Benchmark), one benchmark
//                                          warm/LIB/NAME per library and folder NAME
//   parse_bench --cold LIB FILE            one parse in this fresh process, printed as JSON
//   parse_bench --list                     the libraries, each with the data file it reads
//
// The folders are written by make_data.py.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "libraries.hpp"
#include "memory.hpp"

namespace {

const bench::Library* Find(std::string_view name) {
  for (const bench::Library& lib : bench::kLibraries)
    if (lib.name == name) return &lib;
  return nullptr;
}

int Usage() {
  std::fprintf(stderr,
               "usage: parse_bench DIR... [--benchmark_...]\n"
               "       parse_bench --cold LIB FILE\n"
               "       parse_bench --list\n"
               "libraries:");
  for (const bench::Library& lib : bench::kLibraries)
    std::fprintf(stderr, " %.*s", static_cast<int>(lib.name.size()), lib.name.data());
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (!args.empty() && args[0] == "--cold") {
      const bench::Library* lib = args.size() == 3 ? Find(args[1]) : nullptr;
      return lib ? lib->cold(args[2]) : Usage();
    }
    if (args.size() == 1 && args[0] == "--list") {
      for (const bench::Library& lib : bench::kLibraries)
        std::printf("%.*s %.*s\n", static_cast<int>(lib.name.size()), lib.name.data(),
                    static_cast<int>(lib.file.size()), lib.file.data());
      return 0;
    }
    if (args.empty()) return Usage();
    bench::KeepFreedMemory();
    for (const std::string& dir : args) {
      if (dir.starts_with("-")) return Usage();
      const std::filesystem::path folder(dir);
      const std::string label = (folder / "").parent_path().filename().string();
      for (const bench::Library& lib : bench::kLibraries)
        lib.warm((folder / lib.file).string(), label);
    }
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ran == 0) return 1;  // the filter matched nothing
  } catch (const std::exception& e) {
    std::fprintf(stderr, "parse_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
