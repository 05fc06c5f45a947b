#!/usr/bin/env bash
# Builds the project and runs its main job: the server stand-in on loopback and the desktop host
# through the entry road (login scene, server choice, login, loading screen with the resource
# package), in real time, then stops both.
#
#   scripts/run.sh [--fast] [--keep] [--window] [SCENARIO]
#
# SCENARIO: returning-player (default), new-player (role creation and the opening story) or
# city-battle (a walk to a foreign city, its dialog and the attack into the battle).
# --window: no script; the game shows in a desktop window, played with the mouse (Escape is the
# phone's back key), against the same server stand-in, until the window is closed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
exec "$here/scripts/road.sh" --build "$here/build" "$@"
