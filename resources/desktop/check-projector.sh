#!/usr/bin/env bash
# Starts the installed program the way the menu entry's projector action
# starts it, on a 1920x1080 Xvfb screen without a window manager, and checks
# that the window is twice the size, lies wholly on the screen and draws a
# frame pixel-doubled: the same frame as a start from the main entry, each
# pixel a 2x2 block.
# Usage: check-projector.sh BUILD_DIR APP_ID
# shellcheck disable=SC2317  # functions called through check and the trap
set -uo pipefail

build=$1 app_id=$2
screen_w=1920 screen_h=1080
for tool in Xvfb xdotool xwd convert compare identify; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/desktop-entry.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalmora-projector.XXXXXX")
chmod 700 "$tmp"
xvfb_pid='' app_pid=''
cleanup() {
    local pid
    for pid in $app_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

# shellcheck source=SCRIPTDIR/../../tests/lib/checks.sh
source "$(dirname "$0")/../../tests/lib/checks.sh"

prefix=$tmp/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    check "cmake --install" false
    finish
fi
desktop=$prefix/share/applications/$app_id.desktop
main_exec=$(desktop_key Exec "$desktop")
projector_exec=$(group_key "Desktop Action projector" Exec "$desktop")
echo "     Exec=$main_exec, projector Exec=$projector_exec"
# Both are run as plain words; a field code or quoting would need a real
# desktop launcher.
plain_words() { [[ -n $1 && $1 != *[%\"\'\\]* ]]; }
for exec in "$main_exec" "$projector_exec"; do
    check "Exec=$exec is plain words" plain_words "$exec"
done
((failed == 0)) || finish

# -displayfd lets Xvfb pick a free display itself, so parallel runs cannot
# collide on a display number.
Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp \
    3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $tmp/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[[ -s $tmp/display ]] || { echo "Xvfb did not start:"; cat "$tmp/xvfb.log"; exit 2; }
DISPLAY=":$(tr -d '[:space:]' <"$tmp/display")"
export DISPLAY XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb PATH=$prefix/bin:$PATH
# Only the menu entry's own words may scale the window.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY

# shoot NAME SCALE EXEC: starts EXEC, chooses film I and stops it on the
# position slider, dumps the window to $tmp/NAME.png and leaves its geometry
# in $X $Y $WIDTH $HEIGHT. Client points are given unscaled and multiplied by
# SCALE.
shoot() {
    local name=$1 scale=$2 win
    read -ra words <<<"$3"
    "${words[@]}" >"$tmp/$name.log" 2>&1 &
    app_pid=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kalmora$' 2>/dev/null | head -n 1)
    check "$name: window \"Kalmora\" appears" test -n "$win"
    [[ -n $win ]] || { cat "$tmp/$name.log"; return 1; }
    eval "$(xdotool getwindowgeometry --shell "$win")"
    sleep 0.5
    xdotool mousemove --sync $((X + 600 * scale)) $((Y + 52 * scale)) click 1   # "Ausfall Bremskreis I"
    sleep 0.5
    xdotool mousemove --sync $((X + 652 * scale)) $((Y + 256 * scale)) click 1  # position slider: stop
    # The dump is taken once two in a row agree: the frame is drawn, however
    # slow the build.
    local last='' now=''
    for _ in $(seq 20); do
        sleep 0.3
        xwd -silent -id "$win" >"$tmp/$name.xwd" || break
        now=$(md5sum <"$tmp/$name.xwd")
        [[ $now == "$last" ]] && break
        last=$now
    done
    convert "xwd:$tmp/$name.xwd" "$tmp/$name.png"
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=''
}

shoot main 1 "$main_exec" || finish
shoot projector 2 "$projector_exec" || finish
check "projector: window is 1444x920 (got ${WIDTH}x$HEIGHT)" test "${WIDTH}x$HEIGHT" = 1444x920
check "projector: window at $X,$Y lies wholly on the ${screen_w}x$screen_h screen" \
    test "$X" -ge 0 -a "$Y" -ge 0 -a $((X + WIDTH)) -le "$screen_w" -a $((Y + HEIGHT)) -le "$screen_h"

# The picture area of film I: 510x430 at client (10, 10).
convert "$tmp/main.png" -crop 510x430+10+10 +repage "$tmp/main-frame.png"
convert "$tmp/main-frame.png" -filter point -resize 200% "$tmp/expected.png"
convert "$tmp/projector.png" -crop 1020x860+20+20 +repage "$tmp/projector-frame.png"
colours=$(identify -format %k "$tmp/main-frame.png")
check "main: a frame is drawn ($colours colours in the picture area)" test "$colours" -ge 16
differing=$(compare -metric AE "$tmp/expected.png" "$tmp/projector-frame.png" null: 2>&1)
check "projector: the frame is the main start's frame pixel-doubled ($differing pixels differ)" \
    test "$differing" = 0

finish
