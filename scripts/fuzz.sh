#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, address and undefined sanitizers) in
# build-fuzz, seeds each from the project's fixtures, replays the inputs that once crashed
# (tests/fuzz/regressions/<target>/), then fuzzes every target for the seconds asked, several
# at once. A crash, a leak or a broken check is kept in build-fuzz/findings/<target>/ and fails
# the run; its input belongs in the regressions folder, next to a test for the mend.
# Usage: scripts/fuzz.sh [seconds per target, default 10] [target...]
#   SAGA_JOBS: compile jobs and targets fuzzed at the same time (default: the number of processors).
#   SAGA_FUZZ_SEED: the fuzzers' random seed (default: a new one each run).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
shift || true
build="$here/build-fuzz"
jobs="${SAGA_JOBS:-$(nproc)}"

"$here/scripts/setup.sh" "$build" -DSAGA_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only -Wno-overloaded-virtual" "-DCMAKE_C_FLAGS=-O1 -gline-tables-only"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$here"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

rm -rf "$build/seeds" "$build/findings" "$build/logs"
"$here/tests/fuzz/seeds.sh" "$build/seeds"
mkdir -p "$build/findings" "$build/logs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/support/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_target() {
  local target="$1" binary="$build/tests/fuzz/$1"
  local corpus="$build/corpus/$target" kept="$here/tests/fuzz/regressions/$target"
  mkdir -p "$corpus" "$build/findings/$target"
  if [ -d "$kept" ] && [ -n "$(ls -A "$kept")" ]; then
    "$binary" "$kept"/* > "$build/logs/$target.replay" 2>&1 || return 1
  fi
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 ${SAGA_FUZZ_SEED:+-seed="$SAGA_FUZZ_SEED"} \
    -artifact_prefix="$build/findings/$target/" "$corpus" "$build/seeds/$target" \
    > "$build/logs/$target.log" 2>&1
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  (
    status=0
    run_target "$target" || status=$?
    echo "$status" > "$build/logs/$target.status"
  ) &
done
wait
failed=()
for target in "${targets[@]}"; do
  summary="$(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$build/logs/$target.log" | tail -1 || true)"
  echo "fuzz $target: ${summary:-no summary}"
  [ "$(cat "$build/logs/$target.status" 2>/dev/null || echo 1)" = 0 ] || failed+=("$target")
done
if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "---- fuzz $target failed; findings in $build/findings/$target/" >&2
    tail -n 40 "$build/logs/$target".* >&2 || true
  done
  exit 1
fi
