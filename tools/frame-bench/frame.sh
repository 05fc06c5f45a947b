#!/usr/bin/env bash
# Prints what one director frame of the board map with the player on it costs, as a share of a
# 16.7 ms frame: the board alone, with the HUD over it, and with the HUD while the piece walks
# (and the software paint of the first two beside them). The desktop host's window frame on
# that board is beside them (an offscreen window: no display needed). Builds what it needs first.
#
#   tools/frame-bench/frame.sh [build-dir] [benchmark flags, e.g. --benchmark_filter=Frame]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
shift || true
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" >/dev/null
cmake --build "$build" -j4 --target saga-bench-frame >/dev/null
"$build/tools/frame-bench/saga-bench-frame" --resources "$build/Resources" "$@"
