#!/usr/bin/env bash
# Times the check of the benchmark's fleet by its schema (bench/fleet.schema.tuk) beside the
# parse of the same text, at each size, and the check of documents full of problems; prints
# markdown tables (see schema_bench.cpp).
#
#   bench/schema.sh [SIZE...]      (default: 4KB 2MB)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source-path=SCRIPTDIR/..
. bench/common.sh

build_bench
cmake --build "$build" --target schema_bench >/dev/null
sizes=("$@")
((${#sizes[@]})) || sizes=(4KB 2MB)
for size in "${sizes[@]}"; do
  label=$(size_label "$size")
  make_data "$label"
  "$build/bench/schema_bench" bench/fleet.schema.tuk "$build/data/$label/fleet.tuk"
done
