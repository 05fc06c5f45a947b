#!/usr/bin/env bash
# Runs one scenario of the entry road: starts the server stand-in on a free loopback port,
# points a copy of the built content at it, runs the desktop host with the scenario's script
# and stands-ins, stops the server and checks what it received.
#
#   scripts/road.sh [--build DIR] [--fast] [--keep] [--window] [SCENARIO]
#
# SCENARIO is a folder of tools/host/scenarios (default: returning-player) holding steps.txt
# (the host's script), stand-ins.conf (the platform stand-ins) and server-expects.txt (the
# server log lines that must appear, in order); the server uses the fixtures of
# tools/server/fixtures with the scenario's own subfolder first. Exits non-zero, with the logs'
# ends, when the host fails a step, a picture it showed was missing from the content (a
# placeholder in the engine's log), or the server missed a request, saw an unknown tag or
# refused a request without the login cookie. The script's screenshot steps leave their
# pictures in BUILD/screenshots/SCENARIO/. With --window the host plays no script: it shows
# the game in a window, to be played with the mouse, until the window is closed; the server's
# log is then left unchecked (a player goes where no scenario does).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
fast=()
keep=0
window=0
scenario=returning-player
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    --fast) fast=(--fast); shift ;;
    --keep) keep=1; shift ;;
    --window) window=1; shift ;;
    -*) echo "usage: $0 [--build DIR] [--fast] [--keep] [--window] [SCENARIO]" >&2; exit 2 ;;
    *) scenario="$1"; shift ;;
  esac
done
scenarios="$here/tools/host/scenarios"
plan="$scenarios/$scenario"
if [ ! -f "$plan/steps.txt" ]; then
  echo "road: no scenario \"$scenario\" (have: $(ls "$scenarios" | tr '\n' ' '))" >&2
  exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/saga-road.XXXXXX")"
server_pid=""
finish() {
  if [ -n "$server_pid" ]; then kill -TERM "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
}
trap finish EXIT
fail() {
  echo "road: $scenario FAILED: $*" >&2
  for log in host.log server.log engine.log; do
    echo "---- last lines of $log ($work/$log)" >&2
    tail -n 25 "$work/$log" >&2 || true
  done
  exit 1
}

cp -r "$build/Resources" "$work/resources"
"$build/tools/server/saga-server" --port 0 --port-file "$work/port" --scenario "$scenario" \
  --fixtures "$here/tools/server/fixtures" --packages "$build/packages" \
  --realtime-port-file "$work/realtime-port" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || fail "the server stand-in did not start"
port="$(cat "$work/port")"
# The app package's configuration names the account server; this copy names the stand-in.
sed -i -E "s#http://127\.0\.0\.1:[0-9]+/#http://127.0.0.1:$port/#g" "$work/resources/configuration.plist"
# A scenario with a real-time script (tools/server/realtime/SCENARIO.json) gets its port there too.
if [ -s "$work/realtime-port" ]; then
  realtime_port="$(cat "$work/realtime-port")"
  sed -i -E "/<key>strong_port<\/key>/{n;s#<string>[0-9]+</string>#<string>$realtime_port</string>#}" \
    "$work/resources/configuration.plist"
fi

echo "road: $scenario on 127.0.0.1:$port (logs in $work)"
play=(--script "$plan/steps.txt" --screenshots "$build/screenshots/$scenario" "${fast[@]}")
[ "$window" -eq 0 ] || play=(--window)
set +e
"$build/tools/host/saga-host" --resources "$work/resources" --writable "$work/writable/" \
  --stand-ins "$plan/stand-ins.conf" "${play[@]}" 2>"$work/engine.log" | tee "$work/host.log"
host_status=${PIPESTATUS[0]}
set -e
finish
server_pid=""
[ "$host_status" -eq 0 ] || fail "the host stopped with status $host_status: $(grep 'saga-host:' "$work/engine.log" | tail -n 1)"
if [ "$window" -eq 1 ]; then
  echo "road: $scenario window closed"
  if [ "$keep" -eq 0 ]; then rm -rf "$work"; fi
  exit 0
fi

# Every picture the road shows exists in the sample content: a placeholder means a row is
# missing from Resources-src/pictures.txt.
if grep -E -e 'texture: .* missing or unreadable, placeholder' -e 'renderer: cannot decode .* placeholder' "$work/engine.log" >&2; then
  fail "pictures are missing from the sample content (add their rows to Resources-src/pictures.txt)"
fi

# The server's side: every expected line, in order; nothing unknown or refused.
if grep -E '^(missing|refused) ' "$work/server.log" >&2; then fail "the server could not answer a request"; fi
line=0
while IFS= read -r expected; do
  case "$expected" in ''|'#'*) continue ;; esac
  found="$(tail -n "+$((line + 1))" "$work/server.log" | grep -n -F -m1 -- "$expected" | cut -d: -f1 || true)"
  [ -n "$found" ] || fail "the server did not receive \"$expected\" (after line $line of its log)"
  line=$((line + found))
done <"$plan/server-expects.txt"

echo "road: $scenario passed"
if [ "$keep" -eq 0 ]; then rm -rf "$work"; fi
