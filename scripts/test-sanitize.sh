#!/usr/bin/env bash
# Builds with the address and undefined-behaviour sanitizers (build-asan) and runs every suite
# with leak detection on: a test process that exits with memory nothing will ever release
# fails. Only libraries' own process-long caches are suppressed (tests/support/leaks.supp).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build-asan" -DSAGA_SANITIZE=ON
cd "$here/build-asan"
ASAN_OPTIONS=detect_leaks=1 \
LSAN_OPTIONS="suppressions=$here/tests/support/leaks.supp:print_suppressions=0" \
  ctest -j"${SAGA_JOBS:-$(nproc)}" --output-on-failure --timeout 240
