#!/usr/bin/env bash
# Measures tuk's parse beside other formats' parsers on the same data, and prints markdown
# tables. Installs the peer libraries if missing, builds Release in build/bench, writes the data
# sets into build/bench/data, then runs every library once per round, cold (fresh processes, one
# parse each) and warm (Google Benchmark's loop), so that drift over the run hits all alike.
#
#   bench/run.sh [--rounds N] [--sizes "4KB 40KB 2MB 20MB"] [--min-time SECONDS]
#                [--cold-runs N]
#
# Sizes are those of the tuk file, with a unit (KB = 10^3 bytes, MB = 10^6); a plain number is
# in MB. For a size under 1 MB, whose cold parse takes microseconds, each round runs --cold-runs
# fresh processes per library (21 by default) and keeps their median. The results of a run stay
# in build/bench/results/TIME; bench/report.py prints the tables again from them.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source-path=SCRIPTDIR/..
. bench/common.sh

rounds=5
sizes="4KB 40KB 2MB 20MB"
min_time=0.5
cold_runs=21
usage() {
  echo "usage: bench/run.sh [--rounds N] [--sizes \"4KB 40KB 2MB 20MB\"] [--min-time SECONDS]" \
    "[--cold-runs N]" >&2
  exit 2
}
while (($#)); do
  case "$1" in
    --rounds) rounds=${2:?}; shift 2 ;;
    --sizes) sizes=${2:?}; shift 2 ;;
    --min-time) min_time=${2:?}; shift 2 ;;
    --cold-runs) cold_runs=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || usage
[[ "$cold_runs" =~ ^[1-9][0-9]*$ ]] || usage
labels=()
for size in ${sizes//,/ }; do
  label=$(size_label "$size") || usage
  [[ " ${labels[*]} " == *" $label "* ]] || labels+=("$label")
done
((${#labels[@]})) || usage

build_bench

# The data sets: written again when the generator has changed since.
for label in "${labels[@]}"; do
  make_data "$label"
done

results=$build/results/$(date +%Y%m%d-%H%M%S)
mkdir -p "$results"
mapfile -t libs < <("$bench" --list)
echo "run.sh: $rounds rounds of ${#libs[@]} libraries on ${labels[*]}; results in $results" >&2
for ((round = 1; round <= rounds; round++)); do
  for label in "${labels[@]}"; do
    data=$build/data/$label
    processes=1
    (($(size_bytes "$label") >= 1000000)) || processes=$cold_runs
    echo "run.sh: round $round/$rounds, $label" >&2
    # Each round starts with another library, so that none always runs first.
    for ((i = 0; i < ${#libs[@]}; i++)); do
      read -r lib file <<<"${libs[(i + round - 1) % ${#libs[@]}]}"
      for ((p = 0; p < processes; p++)); do
        "$bench" --cold "$lib" "$data/$file" >>"$results/cold-$round.jsonl"
      done
      # shellcheck disable=SC2001 # every regular expression character, not one
      pattern=$(sed 's/[][+.*?()|\\^$]/\\&/g' <<<"$lib")
      "$bench" "$data" --benchmark_filter="^warm/$pattern/$label(/|\$)" \
        --benchmark_min_time="$min_time" --benchmark_format=json \
        --benchmark_out="$results/warm-$round-$label-$i.json" >/dev/null
    done
  done
done
python3 bench/report.py "$results" | tee "$results/table.md"
