#!/usr/bin/env bash
# Builds the project and runs its main job: the server stand-in on loopback and the desktop host
# through the entry road (login scene, server choice, login, loading screen with the resource
# package), in real time, then stops both.
#
#   scripts/run.sh [--fast] [--keep] [SCENARIO]
#
# SCENARIO: returning-player (default) or new-player (role creation and the opening story).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
exec "$here/scripts/road.sh" --build "$here/build" "$@"
