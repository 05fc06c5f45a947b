#!/usr/bin/env bash
# Builds and runs every test: the normal build; the address/undefined sanitizer build with leak
# detection; the thread-sanitizer build of the suites that use threads; a short run of every
# fuzz target. Each check also runs alone: scripts/test-sanitize.sh, scripts/test-threads.sh,
# scripts/fuzz.sh [seconds].
#   SAGA_FUZZ_SECONDS: seconds each fuzz target runs here (default 10).
#   SAGA_FUZZ_SEED: the fuzzers' random seed here (default 1).
#   SAGA_JOBS: parallel compile and test jobs (default: the number of processors).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
(cd "$here/build" && ctest -j"${SAGA_JOBS:-$(nproc)}" --output-on-failure --timeout 120)
"$here/scripts/test-sanitize.sh"
"$here/scripts/test-threads.sh"
# A fixed seed: the short run here walks the same inputs each time, so a build does not fail
# on what another run of the same code would have missed; scripts/fuzz.sh alone explores anew.
SAGA_FUZZ_SEED="${SAGA_FUZZ_SEED:-1}" "$here/scripts/fuzz.sh" "${SAGA_FUZZ_SECONDS:-10}"
