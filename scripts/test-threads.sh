#!/usr/bin/env bash
# Builds the suites whose code runs on more than one thread (HTTP client, updater and package
# download, main-loop queue, request road, and the suites that send over HTTP from the main
# loop: frame, login, gains, the main job's roads) with the thread sanitizer (build-tsan) and
# runs them: any data race or lock-order inversion fails its test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build-tsan" -DSAGA_SANITIZE_THREAD=ON -DCMAKE_BUILD_TYPE=None \
  "-DCMAKE_CXX_FLAGS=-O1 -g1" "-DCMAKE_C_FLAGS=-O1 -g1"
cd "$here/build-tsan"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$here/tests/support/races.supp" \
  ctest -j"${SAGA_JOBS:-$(nproc)}" --output-on-failure --timeout 240
