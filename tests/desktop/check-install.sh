#!/usr/bin/env bash
# Installs a built tree into a fresh prefix and checks that a desktop finds
# everything it needs there: program and projector launcher, menu entry,
# icon at every size and the AppStream metadata, each naming the others
# correctly.
# Usage: check-install.sh BUILD_DIR APP_ID VERSION ICON_SIZE...
set -euo pipefail

build=${1:?usage: check-install.sh BUILD_DIR APP_ID VERSION ICON_SIZE...}
app_id=${2:?} version=${3:?}
shift 3
icon_sizes=("$@")

# shellcheck source=../lib/checks.sh
source "$(dirname "$0")/../lib/checks.sh"
# shellcheck source=../lib/desktop.sh
source "$(dirname "$0")/../lib/desktop.sh"
require_tools cmake desktop-file-validate appstreamcli od

# Width and height from a PNG's IHDR chunk, as "WxH".
png_size() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return 1
    local w h
    w=$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')
    h=$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')
    echo "${w}x${h}"
}

prefix=$work/prefix
install_tree "$build" "$prefix" || abort "cmake --install"
pass "cmake --install into a fresh prefix"

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml

check "program installed and executable: bin/kalmora" test -x "$prefix/bin/kalmora"
check "projector launcher installed beside it: bin/kalmora-beamer" test -x "$prefix/bin/kalmora-beamer"
check "menu entry installed: share/applications/$app_id.desktop" test -f "$desktop"
check "installed menu entry is valid, silently" entry_valid "$desktop"

exec_cmd=$(desktop_key Exec "$desktop")
check "Exec=$exec_cmd names the installed program" test -x "$prefix/bin/${exec_cmd%% *}"

# The projector start: the launcher, which picks the scale and starts the
# program beside it.
actions=$(desktop_key Actions "$desktop")
check "Actions=$actions offers the projector start" test "$actions" = "projector;"
action="Desktop Action projector"
action_name=$(group_key "$action" Name "$desktop")
check "projector action is named \"$action_name\"" test "$action_name" = "Für den Beamer (vergrößert)"
action_name_en=$(group_key "$action" "Name[en]" "$desktop")
check "projector action's English name is \"$action_name_en\"" test "$action_name_en" = "For the projector (enlarged)"
action_exec=$(group_key "$action" Exec "$desktop")
check "projector action's Exec=$action_exec is the installed launcher, beside Exec=$exec_cmd" \
    test "$action_exec" = kalmora-beamer -a -x "$prefix/bin/$action_exec"

icon=$(desktop_key Icon "$desktop")
check "Icon=$icon is a theme name, not a path" test -n "$icon" -a "${icon#*/}" = "$icon"
for size in "${icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    check "icon ${size}x${size} installed and ${size}x${size} pixels" \
        test "$(png_size "$png" 2>/dev/null)" = "${size}x${size}"
done

check "metadata installed: share/metainfo/$app_id.metainfo.xml" test -f "$metainfo"
# shellcheck disable=SC2016  # the inner shell expands $1
check "metadata has no unreplaced @VARIABLE@" bash -c '! grep -q "@[A-Z_]*@" "$1"' _ "$metainfo"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
check "metadata launches $launchable, the installed menu entry" \
    test "$launchable" = "$app_id.desktop" -a -f "$prefix/share/applications/$launchable"
binaries=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo" | tr '\n' ' ')
check "metadata provides the program and the launcher ($binaries)" test "$binaries" = "kalmora kalmora-beamer "
for binary in $binaries; do
    check "metadata provides bin/$binary, installed" test -x "$prefix/bin/$binary"
done
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
check "newest release in the metadata ($newest) is the project version $version" test "$newest" = "$version"
check "appstreamcli validate-tree of the installed prefix" tree_metadata_valid "$prefix"

finish
