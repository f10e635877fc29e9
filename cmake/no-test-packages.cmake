# An initial cache (cmake -C) that makes the packages of the tests, the checks, the fuzz targets
# and the benchmark unfindable, so that a build which must need only the compiler fails where it
# reaches for one of them instead of quietly using what an earlier build installed. Threads is
# not among them: the library itself needs it; nor is nlohmann_json, which the tuk command's
# language server reads and writes JSON with.
foreach(package IN ITEMS GTest ICU Python3 pybind11 benchmark RapidJSON tomlplusplus
                         yaml-cpp simdjson)
  set(CMAKE_DISABLE_FIND_PACKAGE_${package} ON CACHE BOOL "No ${package} for this build")
endforeach()
