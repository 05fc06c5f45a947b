#!/usr/bin/env bash
# Builds the project and runs its main job headless.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
exec "$here/build/tools/host/saga-host" "$@"
