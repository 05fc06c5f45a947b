#!/usr/bin/env bash
# Builds saga-bench and prints the roads' speed as ratios to the libraries they stand on:
# medians of interleaved repetitions, all measured in this one run.
# Usage: scripts/bench.sh [build-dir] [repetitions] [extra benchmark flags...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
repetitions="${2:-15}"
shift 2 || shift $# || true
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" >/dev/null
cmake --build "$build" -j4 --target saga-bench >/dev/null
"$build/tools/bench/saga-bench" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true \
  "$@"
