#!/usr/bin/env bash
# Measures tuk's parse beside other formats' parsers on the same data, and prints a markdown
# table. Installs the peer libraries if missing, builds Release in build/bench, writes the data
# sets into build/bench/data, then runs every library once per round, cold (a fresh process,
# one parse) and warm (Google Benchmark's loop), so that drift over the run hits all alike.
#
#   bench/run.sh [--rounds N] [--sizes "2 20"] [--min-time SECONDS]
#
# Sizes are those of the tuk file, in MB (10^6 bytes). The results of a run stay in
# build/bench/results/TIME; bench/report.py prints the table again from them.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=5
sizes="2 20"
min_time=0.5
usage() {
  echo "usage: bench/run.sh [--rounds N] [--sizes \"2 20\"] [--min-time SECONDS]" >&2
  exit 2
}
while (($#)); do
  case "$1" in
    --rounds) rounds=${2:?}; shift 2 ;;
    --sizes) sizes=${2:?}; shift 2 ;;
    --min-time) min_time=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || usage
sizes=${sizes//,/ }

scripts/setup bench

build=build/bench
generator=()
[ -f "$build/CMakeCache.txt" ] || ! command -v ninja >/dev/null || generator=(-G Ninja)
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTUK_BUILD_BENCH=ON \
  -DTUK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target parse_bench tuk_cli
bench=$build/bench/parse_bench

# The data sets: written again when the generator has changed since.
for size in $sizes; do
  data=$build/data/${size}MB
  if [ ! -f "$data/fleet.leaves" ] || [ bench/make_data.py -nt "$data/fleet.leaves" ]; then
    python3 bench/make_data.py --size "${size}MB" --out "$data" --check "$build/tools/tuk"
  fi
done

results=$build/results/$(date +%Y%m%d-%H%M%S)
mkdir -p "$results"
mapfile -t libs < <("$bench" --list)
echo "run.sh: $rounds rounds of ${#libs[@]} libraries on ${sizes// /, } MB; results in $results" >&2
for ((round = 1; round <= rounds; round++)); do
  for size in $sizes; do
    data=$build/data/${size}MB
    echo "run.sh: round $round/$rounds, ${size} MB" >&2
    # Each round starts with another library, so that none always runs first.
    for ((i = 0; i < ${#libs[@]}; i++)); do
      read -r lib file <<<"${libs[(i + round - 1) % ${#libs[@]}]}"
      "$bench" --cold "$lib" "$data/$file" >>"$results/cold.jsonl"
      # shellcheck disable=SC2001 # every regular expression character, not one
      pattern=$(sed 's/[][+.*?()|\\^$]/\\&/g' <<<"$lib")
      "$bench" "$data" --benchmark_filter="^warm/$pattern/${size}MB(/|\$)" \
        --benchmark_min_time="$min_time" --benchmark_format=json \
        --benchmark_out="$results/warm-$round-${size}MB-$i.json" >/dev/null
    done
  done
done
python3 bench/report.py "$results" | tee "$results/table.md"
