#!/usr/bin/env bash
# Builds the project and runs its main job: the server stand-in on loopback and the desktop host
# through one road of the game, then stops both and checks what the server received.
#
#   scripts/run.sh [--fast] [--keep] [--window] [SCENARIO]
#
# SCENARIO is a folder of tools/host/scenarios (default: returning-player, the entry road:
# login scene, server choice, login, loading screen with the resource package, the board).
# --fast: the host runs without pacing to the wall clock. --keep: the road's work folder (logs,
# the content copy, the writable folder) stays. --window: no script; the game shows in a
# desktop window, played with the mouse (Escape is the phone's back key), against the same
# server stand-in, until the window is closed. SAGA_JOBS sets the build's parallel jobs.
# --help and an unknown scenario answer before anything is built.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
scenarios="$here/tools/host/scenarios"
usage() {
  echo "usage: $0 [--fast] [--keep] [--window] [SCENARIO]"
  echo "scenarios: $(ls "$scenarios" | tr '\n' ' ')"
}
for argument in "$@"; do
  case "$argument" in
    --help|-h) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; usage; exit 0 ;;
    --fast|--keep|--window) ;;
    -*) usage >&2; exit 2 ;;
    *) if [ ! -f "$scenarios/$argument/steps.txt" ]; then
         echo "run: no scenario \"$argument\"" >&2; usage >&2; exit 2
       fi ;;
  esac
done
"$here/scripts/setup.sh" "$here/build"
exec "$here/scripts/road.sh" --build "$here/build" "$@"
