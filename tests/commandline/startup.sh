#!/usr/bin/env bash
# The host shows its login scene without loading libcurl and its TLS and directory libraries
# (they load on the first transfer), and loads no window system.
#
#   startup.sh HOST
set -uo pipefail
host="$1"
writable="$(mktemp -d "${TMPDIR:-/tmp}/saga-startup.XXXXXX")"
trap 'rm -rf "$writable"' EXIT
out="$(LD_DEBUG=files "$host" --writable "$writable/" --seconds 0 2>&1)"
status=$?
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
[ "$status" -eq 0 ] || fail "the host stopped with status $status"
grep -qF "scene LoginLayer" <<<"$out" || fail "the login scene did not show"
if grep -E "file=lib(curl|ssl|crypto|gnutls|ldap|SDL2)" <<<"$out" | head -n 3; then
  fail "libraries of the transfers or the window were loaded before the login scene"
fi
exit "$failures"
