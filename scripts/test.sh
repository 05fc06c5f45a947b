#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the address/undefined sanitizer build with
# leak detection (also alone: scripts/test-sanitize.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
(cd "$here/build" && ctest -j"$(nproc)" --output-on-failure --timeout 120)
"$here/scripts/test-sanitize.sh"
