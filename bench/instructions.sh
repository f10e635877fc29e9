#!/usr/bin/env bash
# Counts the instructions that one parse executes, per byte of input, and prints a markdown table:
# for tuk's lexer alone (tuk-lex), tuk's whole parse and RapidJSON's parse of the same data set.
#
#   bench/instructions.sh [--size 2MB] [--libs "tuk-lex tuk rapidjson"]
#
# Builds parse_bench as bench/run.sh does (Release, build/bench), writes the data set if missing,
# and runs `parse_bench --cold LIB FILE` under callgrind, which collects only inside the function
# that holds the parse (bench::ParseOnce): not the process's start, the reading of the file, the
# counting of the leaves nor the freeing of the tree. Installs valgrind if the machine has none
# (scripts/setup profile).
# Callgrind's branch simulation gives the branches and how many a simple predictor would miss.
# The callgrind files stay in build/bench/callgrind, for callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source-path=SCRIPTDIR/..
. bench/common.sh

size=2MB
libs="tuk-lex tuk rapidjson"
usage() {
  echo "usage: bench/instructions.sh [--size 2MB] [--libs \"tuk-lex tuk rapidjson\"]" >&2
  exit 2
}
while (($#)); do
  case "$1" in
    --size) size=${2:?}; shift 2 ;;
    --libs) libs=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
label=$(size_label "$size") || usage

scripts/setup profile
build_bench >&2
make_data "$label" >&2
data=$build/data/$label
out=$build/callgrind
mkdir -p "$out"
tuk_bytes=$(wc -c <"$data/fleet.tuk")
declare -A files
while read -r lib file; do
  files[$lib]=$file
done < <("$bench" --list)

for lib in $libs; do
  if [ -z "${files[$lib]:-}" ]; then
    echo "instructions.sh: no library \"$lib\" (${!files[*]})" >&2
    exit 2
  fi
done

echo "Instructions of one parse of the $label data set (fleet.tuk: $tuk_bytes bytes), counted by"
echo "callgrind inside the parse alone. Branches and mispredictions are those of callgrind's"
echo "simple predictor, a rough guide to a real processor's."
echo
printf '| %s ' library input "input bytes" instructions "÷ tuk byte" "÷ own byte" \
  "branches ÷ tuk byte" "mispredicted ÷ tuk byte" "mispredicted %"
echo "|"
echo "|---|---|--:|--:|--:|--:|--:|--:|--:|"
for lib in $libs; do
  file=${files[$lib]}
  result=$out/$label-$lib.out
  json=$(valgrind --quiet --tool=callgrind --collect-atstart=no \
    --toggle-collect='*bench::ParseOnce<*' --branch-sim=yes --callgrind-out-file="$result" \
    "$bench" --cold "$lib" "$data/$file")
  bytes=$(grep -o '"bytes": [0-9]*' <<<"$json" | grep -o '[0-9]*$')
  # events: Ir Bc Bcm Bi Bim (instructions; conditional and indirect branches, and their misses)
  read -r ir bc bcm bi bim < <(awk '$1 == "totals:" { print $2, $3, $4, $5, $6 }' "$result") ||
    true
  if [ -z "$bim" ] || [ "$ir" -eq 0 ]; then
    echo "instructions.sh: callgrind collected nothing for $lib (see $result)" >&2
    exit 1
  fi
  awk -v lib="$lib" -v file="$file" -v bytes="$bytes" -v tuk="$tuk_bytes" -v ir="$ir" \
    -v branches="$((bc + bi))" -v missed="$((bcm + bim))" '
    function grouped(n, s) {  # 75700000 -> 75 700 000
      for (s = ""; n >= 1000; n = int(n / 1000)) s = sprintf(" %03d", n % 1000) s
      return n s
    }
    BEGIN {
      printf "| %s | %s | %s | %s | %.1f | %.1f | %.2f | %.3f | %.1f%% |\n", lib, file,
        grouped(bytes), grouped(ir), ir / tuk, ir / bytes, branches / tuk, missed / tuk,
        100 * missed / branches
    }'
done
