#!/usr/bin/env bash
# Writes the starting corpus of every fuzz target from the project's fixtures.
# Usage: tests/fuzz/seeds.sh <corpus-dir>   (one folder per target is made below it)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
out="$1"
mkdir -p "$out"/{fuzz_json,fuzz_plist,fuzz_data_tables,fuzz_package_unzipper,fuzz_reply_road,fuzz_realtime_event,fuzz_url_codec,fuzz_screen_replies}

seed() {  # seed <target> < content: named by its hash, as libFuzzer names its inputs
  local tmp
  tmp="$(mktemp "$out/$1/.new-XXXXXX")"
  cat > "$tmp"
  mv "$tmp" "$out/$1/$(sha1sum < "$tmp" | cut -c1-40)"
}

# Server replies: the JSON converter, and the request road with each reply's tag.
while IFS= read -r -d '' fixture; do
  tag="$(basename "$fixture" .json)"
  seed fuzz_json < "$fixture"
  { printf '%s\n' "$tag"; cat "$fixture"; } | seed fuzz_reply_road
done < <(find "$here/tools/server/fixtures" "$here/tests/serverlink/fixtures" -name '*.json' -print0)
for reply in '{"res":10,"message":"x"}' '{"res":1,"message":"x"}' '{"res":2}' '[1,2]' '"text"' '{}'; do
  { printf 'gu!shakeDice\n'; printf '%s' "$reply"; } | seed fuzz_reply_road
done

# Screen replies: each row of the screen target's table ("<screen> <tag>") with every fixture
# of its tag (the stand-in's scenario folders too) as it is and with its numbers at their bound,
# a refusal and a body of the wrong kind.
grep -Eo '^    \{"[A-Za-z0-9]+", Screen::[A-Za-z]+, "[^"]+"' "$here/tests/fuzz/fuzz_screen_replies.cpp" |
  sed -E 's/^    \{"([^"]+)", Screen::[A-Za-z]+, "([^"]+)"/\1 \2/' |
  while IFS= read -r row; do
    tag="${row#* }"
    while IFS= read -r -d '' fixture; do
      { printf '%s\n' "$row"; cat "$fixture"; } | seed fuzz_screen_replies
      # Every number at the integer's bound: levels, ids and counts far outside the game's.
      { printf '%s\n' "$row"; sed -E 's/-?[0-9]+(\.[0-9]+)?/2147483647/g' "$fixture"; } | seed fuzz_screen_replies
    done < <(find "$here/tools/server/fixtures" -name "$tag.json" -print0 -o -name "$tag.[0-9].json" -print0)
    for reply in '{"res":1,"message":"x"}' '{"res":0}' '[1,2]'; do
      { printf '%s\n' "$row"; printf '%s' "$reply"; } | seed fuzz_screen_replies
    done
  done

# Property lists of the sample content.
while IFS= read -r -d '' plist; do seed fuzz_plist < "$plist"; done \
  < <(find "$here/Resources" -name '*.plist' -print0)

# Data tables: the first byte picks the table file (the order of the fuzz target's list).
index_of() {
  case "$1" in
    rules) echo 0 ;; props) echo 1 ;; products) echo 2 ;; mall) echo 3 ;; squares) echo 4 ;;
    cards) echo 5 ;; skills) echo 6 ;; buildings) echo 9 ;; names) echo 10 ;; *) echo 0 ;;
  esac
}
for table in "$here"/Resources-src/tables/*.json; do
  name="$(basename "$table" .json)"
  seed fuzz_json < "$table"
  { printf "\\$(printf '%03o' "$(index_of "$name")")"; cat "$table"; } | seed fuzz_data_tables
done

# Packages: the sample package, and small ones with folders and nested files.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for version in "$here"/Resources-src/packages/*/; do
  (cd "$version" && zip -qr -X "$scratch/package.zip" .)
  seed fuzz_package_unzipper < "$scratch/package.zip"
  rm -f "$scratch/package.zip"
done
mkdir -p "$scratch/tree/Res/a" && printf 'A' > "$scratch/tree/Res/a/x.txt" && printf 'B' > "$scratch/tree/top.txt"
(cd "$scratch/tree" && zip -qr -X "$scratch/small.zip" top.txt Res && zip -q -X "$scratch/link.zip" -r Res)
seed fuzz_package_unzipper < "$scratch/small.zip"
seed fuzz_package_unzipper < "$scratch/link.zip"

# Real-time events: the type and JSON text of every event the dispatch tests deliver.
{ grep -ho 'event("[A-Za-z]*", R"([^)]*)")' "$here"/tests/platform_jni/*.cpp || true; } | sort -u |
  sed -E 's/^event\("([A-Za-z]*)", R"\((.*)\)"\)$/\1\n\2/' |
  awk 'NR % 2 == 1 { type = $0; next } { print type > "'"$scratch"'/event-" NR; print $0 >> "'"$scratch"'/event-" NR; close("'"$scratch"'/event-" NR) }'
for event in "$scratch"/event-*; do [ -e "$event" ] && seed fuzz_realtime_event < "$event"; done
{ grep -ho 'extension("[^"]*", R"([^)]*)")' "$here"/tests/platform_jni/*.cpp || true; } | sort -u |
  sed -E 's/^extension\("([^"]*)", R"\((.*)\)"\)$/\1\t\2/' |
  while IFS=$'\t' read -r cmd params; do
    printf 'extensionResponse\n{"cmd":"%s","params":%s}' "$cmd" "$params" | seed fuzz_realtime_event
  done

# Word files and texts: the sample word file with a text, and a hostile list.
words="$(find "$here/Resources" -name 'UnlegalCharacter.txt' | head -1)"
if [ -n "$words" ]; then
  { cat "$words"; printf '\0'; printf '你这个坏蛋 hello 100%% a+b'; } | seed fuzz_url_codec
fi
{ printf 'head,*,**,*,**,fool,bad'; printf '\0'; printf 'a fool** said *bad* things %%41'; } | seed fuzz_url_codec
printf 'plain text with spaces & symbols ~._-' | seed fuzz_url_codec
