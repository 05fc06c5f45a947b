#!/usr/bin/env bash
# The programs' exit codes as a user meets them: --help answers 0, a bad value 2 with a message,
# and scripts/run.sh answers --help and an unknown scenario before it builds anything.
#
#   programs.sh HOST SERVER SOURCE_DIR
set -uo pipefail
host="$1"; server="$2"; source="$3"
failures=0
check() {  # expected-status what-the-output-holds command...
  local want="$1" holds="$2"; shift 2
  local out status
  out="$("$@" 2>&1)"; status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$holds" <<<"$out"; then
    echo "FAILED: $* -> status $status (want $want), output:"; echo "$out" | head -n 5
    failures=$((failures + 1))
  fi
}
check 0 "--screenshots DIR" "$host" --help
check 2 "--seconds" "$host" --seconds abc
check 2 "--seconds" "$host" --seconds -2
check 2 "--resources" "$host" --resources /no/such/folder
check 0 "--realtime-port N" "$server" --help
check 2 "--port" "$server" --port abc
check 2 "--port is required" "$server"
# These answer before run.sh builds anything (the test's time limit catches a build).
check 0 "SCENARIO" "$source/scripts/run.sh" --help
check 2 "no scenario" "$source/scripts/run.sh" no-such-road
check 2 "usage" "$source/scripts/run.sh" --colour
exit "$failures"
