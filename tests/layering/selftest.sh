#!/bin/sh
# The layering check fails on a small tree that breaks each rule once (and keeps the
# includes the rules allow), naming exactly the faulty lines.
here=$(dirname "$0")
out=$("$here/check_layers.sh" "$here/broken")
status=$?
[ $status -eq 1 ] || { echo "expected the check to fail, it answered $status"; exit 1; }
echo "$out" | diff "$here/broken/expected.txt" - || exit 1
echo "each rule caught its fault"
