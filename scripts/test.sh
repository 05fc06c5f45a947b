#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the address/undefined sanitizer build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
(cd "$here/build" && ctest -j"$(nproc)" --output-on-failure --timeout 120)
"$here/scripts/setup.sh" "$here/build-asan" -DSAGA_SANITIZE=ON
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=0 ctest -j"$(nproc)" --output-on-failure --timeout 240)
