#!/usr/bin/env bash
# Prints the roads' speed as ratios to the libraries they stand on: medians of interleaved
# repetitions, all measured in this one run. Builds what it needs first.
#
#   tools/road-bench/roads.sh [build-dir] [repetitions] [benchmark flags, e.g. --benchmark_filter=Posts]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
repetitions="${2:-15}"
shift 2 || shift $# || true
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" >/dev/null
cmake --build "$build" -j4 --target saga-bench-road >/dev/null
"$build/tools/road-bench/saga-bench-road" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true "$@"
