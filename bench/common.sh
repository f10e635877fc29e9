# Shared by bench/run.sh and bench/instructions.sh, which source it from the repository's root:
# data sizes, the Release build of parse_bench in build/bench, and the data sets.
# shellcheck shell=bash

build=build/bench
# shellcheck disable=SC2034 # used by the scripts that source this file
bench=$build/bench/parse_bench

# Prints a data size as the name of its folder: 4kb -> 4KB, 2 -> 2MB (a plain number is in MB;
# KB = 10^3 bytes, MB = 10^6). Fails on anything else.
size_label() {
  local size=${1^^}
  if [[ ! "$size" =~ ^([0-9]+(\.[0-9]+)?)(B|KB|MB)?$ ]]; then
    echo "bench: not a size: \"$1\" (e.g. 4KB, 40KB, 2MB)" >&2
    return 1
  fi
  echo "${BASH_REMATCH[1]}${BASH_REMATCH[3]:-MB}"
}

# Prints the bytes of a folder name from size_label.
size_bytes() {
  local label=$1
  awk -v n="${label%%[KMB]*}" -v unit="${label##*[0-9]}" \
    'BEGIN { printf "%d\n", n * (unit == "MB" ? 1e6 : unit == "KB" ? 1e3 : 1) }'
}

# Installs the peer libraries if any is missing (scripts/setup) and builds parse_bench and the tuk
# tool, Release, in build/bench.
build_bench() {
  scripts/setup bench
  local generator=()
  [ -f "$build/CMakeCache.txt" ] || ! command -v ninja >/dev/null || generator=(-G Ninja)
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTUK_BUILD_BENCH=ON \
    -DTUK_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target parse_bench tuk_cli \
    --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}

# Writes the data sets of a size (a folder name from size_label) into build/bench/data/LABEL,
# unless they are there already and newer than the generator.
make_data() {
  local data=$build/data/$1
  if [ ! -f "$data/fleet.leaves" ] || [ bench/make_data.py -nt "$data/fleet.leaves" ]; then
    python3 bench/make_data.py --size "$1" --out "$data" --check "$build/tools/tuk"
  fi
}
