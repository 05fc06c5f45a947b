#!/bin/sh
# Checks the folders' layering over the #include lines of a source tree (default: the
# repository). Prints every include that reaches above its own layer and fails if any does.
#   engine/                 no game header at all
#   Classes/Battle/Rules    nothing outside its own folder
#   Classes/Frame, Other    the frame and the kit: no screen subsystem, no composition root
#   Classes/<subsystem>     no composition root (Classes/App), and no other subsystem's screen
#                           header (a class with a slot in Frame/ScreenRegistry.h): a screen is
#                           reached through its slot and its links; its public parts (rules,
#                           board data, the card chooser) may be shared.
# Only the entry points (jni/, tools/, tests/) include Classes/App.
root=${1:-$(dirname "$0")/../..}
cd "$root" || exit 2
subsystems="Map Battle Cards City Events Player Tutorial"
game_folders="App Frame Other $subsystems"
failed=0

# The quoted include lines of the files under a folder: "file:line:path".
includes() {
    [ -d "$1" ] || return 0
    find "$1" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.cc' \) -exec grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' {} + |
        sed 's/^\([^:]*:[0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/'
}

report() {
    echo "$1: includes $2 ($3)"
    failed=1
}

# Classes that own a registry slot: the screens.
screens=$(sed -n 's/^class \([A-Za-z0-9_]*\);$/\1/p' Classes/Frame/ScreenRegistry.h 2>/dev/null)
is_screen() {
    for s in $screens; do [ "$s" = "$1" ] && return 0; done
    return 1
}

pattern=$(echo "$game_folders" | sed 's/ /\\|/g')
for line in $(includes engine); do
    path=${line##*:}
    case $path in
        Classes/*) report "${line%:*}" "$path" "the engine includes no game header" ;;
    esac
    if echo "$path" | grep -q "^\($pattern\)/"; then report "${line%:*}" "$path" "the engine includes no game header"; fi
done

for line in $(includes Classes/Battle/Rules); do
    path=${line##*:}
    case $path in
        */*) report "${line%:*}" "$path" "the battle rules see only their own folder" ;;
    esac
done

for folder in Frame Other; do
    for line in $(includes Classes/$folder); do
        path=${line##*:}
        top=${path%%/*}
        [ "$top" = App ] && report "${line%:*}" "$path" "nothing but the entry points includes Classes/App"
        for s in $subsystems; do
            [ "$top" = "$s" ] && report "${line%:*}" "$path" "Classes/$folder includes no screen subsystem"
        done
    done
done

for folder in $subsystems; do
    for line in $(includes Classes/$folder | grep -v "^Classes/Battle/Rules/"); do
        path=${line##*:}
        top=${path%%/*}
        [ "$top" = App ] && report "${line%:*}" "$path" "nothing but the entry points includes Classes/App"
        [ "$top" = "$folder" ] && continue
        for s in $subsystems; do
            [ "$top" = "$s" ] || continue
            class=$(basename "$path" .h)
            is_screen "$class" &&
                report "${line%:*}" "$path" "a screen of another subsystem is reached through its slot and links"
        done
    done
done

[ $failed -eq 0 ] && echo "layering holds"
exit $failed
