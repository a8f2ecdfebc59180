#!/usr/bin/env bash
# Starts the installed program the two ways its menu entry starts it, on Xvfb
# screens without a window manager: the main entry at scale 1, and the
# projector action's launcher on screens of 1920x1080, 1280x800 and
# 1024x768. There the launcher must have started the installed kalmora at
# the largest of the factors 2, 1.75, 1.5 and 1.25 at which the window fits:
# it lies wholly on the screen, it is the main start's window times the
# factor, at the next larger factor it would not fit, and film I plays in
# it. At factor 2 the frame is the main start's frame pixel-doubled, each
# pixel a 2x2 block.
# Usage: check-projector.sh BUILD_DIR APP_ID
set -euo pipefail

build=${1:?usage: check-projector.sh BUILD_DIR APP_ID}
app_id=${2:?usage: check-projector.sh BUILD_DIR APP_ID}
# shellcheck source=../lib/checks.sh
source "$(dirname "$0")/../lib/checks.sh"
# shellcheck source=../lib/xsession.sh
source "$(dirname "$0")/../lib/xsession.sh"
# shellcheck source=../lib/film.sh
source "$(dirname "$0")/../lib/film.sh"
# shellcheck source=../lib/desktop.sh
source "$(dirname "$0")/../lib/desktop.sh"
require_tools cmake Xvfb xdotool xwd convert compare identify md5sum awk

factors=(2 1.75 1.5 1.25)

prefix=$work/prefix
install_tree "$build" "$prefix" || abort "cmake --install"
desktop=$prefix/share/applications/$app_id.desktop
main_exec=$(desktop_key Exec "$desktop")
projector_exec=$(group_key "Desktop Action projector" Exec "$desktop")
echo "     Exec=$main_exec, projector Exec=$projector_exec"
# Both are run as plain words; a field code or quoting would need a real
# desktop launcher.
# shellcheck disable=SC2317  # called through check
plain_words() { [[ -n $1 && $1 != *[%\"\'\\]* ]]; }
for exec in "$main_exec" "$projector_exec"; do
    check "Exec=$exec is plain words" plain_words "$exec"
done
((failed == 0)) || finish
export PATH=$prefix/bin:$PATH

# start_entry EXEC: the entry's command on the display, its window in $win
# and its geometry read.
start_entry() {
    local words
    read -ra words <<<"$1"
    app_start "${words[@]}"
    win=$(window_find '^Kalmora$')
    [[ -n $win ]] || abort "$1: window \"Kalmora\" appears"
    window_geometry
}

# stopped_frame NAME: film I chosen and stopped on the position slider, the
# window dumped to $work/NAME.png once two dumps in a row agree: the frame is
# drawn, however slow the build.
stopped_frame() {
    local last='' current='' _
    sleep 0.5
    click_client "${film1_radio[@]}"
    sleep 0.5
    click_client "${position_slider[@]}"
    for _ in $(seq 20); do
        sleep 0.3
        shot "$1" || return 1
        current=$(md5sum <"$work/$1.xwd")
        [[ $current == "$last" ]] && break
        last=$current
    done
    convert "xwd:$work/$1.xwd" "$work/$1.png"
}

# Where the checks below compare sizes: the window's size at scale 1, as the
# main entry starts it.
xvfb_start 1920x1080
scale=1
start_entry "$main_exec"
base_w=$win_w base_h=$win_h
echo "     main entry: window ${base_w}x$base_h"
stopped_frame main || abort "main entry: window dumped"
app_stop

# projector SCREEN FACTOR: the projector entry on a WxH screen, expected to
# choose FACTOR.
projector() {
    local screen=$1 expected=$2 sw sh what next='' f exe
    IFS=x read -r sw sh <<<"$screen"
    what="projector on $screen"
    xvfb_start "$screen"
    start_entry "$projector_exec"

    # The launcher has become the program: the same process, with the
    # factor in its environment.
    exe=$(readlink "/proc/$app_pid/exe" || true)
    check "$what: the launcher runs the installed kalmora (process runs $exe)" test "$exe" = "$prefix/bin/kalmora"
    scale=$(tr '\0' '\n' <"/proc/$app_pid/environ" | sed -n 's/^QT_SCALE_FACTOR=//p')
    check "$what: QT_SCALE_FACTOR=$scale, want $expected" test "$scale" = "$expected"
    [[ -n $scale ]] || scale=1

    scaled "$base_w"; local want_w=$scaled
    scaled "$base_h"; local want_h=$scaled
    check "$what: window ${win_w}x$win_h is ${base_w}x$base_h at scale $scale (${want_w}x$want_h)" \
        test "${win_w}x$win_h" = "${want_w}x$want_h"
    check "$what: window at $win_x,$win_y lies wholly on the screen" \
        test "$win_x" -ge 0 -a "$win_y" -ge 0 -a $((win_x + win_w)) -le "$sw" -a $((win_y + win_h)) -le "$sh"
    for f in "${factors[@]}"; do
        [[ $f == "$scale" ]] && break
        next=$f
    done
    if [[ -n $next ]]; then
        local chosen=$scale
        scale=$next
        scaled "$base_w"; local next_w=$scaled
        scaled "$base_h"; local next_h=$scaled
        scale=$chosen
        check "$what: as large as fits: at $next the window, ${next_w}x$next_h, would not fit" \
            test "$next_w" -gt "$sw" -o "$next_h" -gt "$sh"
    fi
}

# Factor 2 on a full HD projector: every pixel of the frame a 2x2 block.
projector 1920x1080 2
stopped_frame projector || abort "projector on 1920x1080: window dumped"
app_stop
# The picture area of film I: 510x430 at client (10, 10).
convert "$work/main.png" -crop 510x430+10+10 +repage "$work/main-frame.png"
convert "$work/main-frame.png" -filter point -resize 200% "$work/expected.png"
convert "$work/projector.png" -crop 1020x860+20+20 +repage "$work/projector-frame.png"
colours=$(identify -format %k "$work/main-frame.png")
check "main: a frame is drawn ($colours colours in the picture area)" test "$colours" -ge 16
differing=$(compare -metric AE "$work/expected.png" "$work/projector-frame.png" null: 2>&1 || true)
check "projector: the frame is the main start's frame pixel-doubled ($differing pixels differ)" \
    test "$differing" = 0

# Smaller projectors: a smaller factor, and the film plays there.
for screen in 1280x800@1.5 1024x768@1.25; do
    projector "${screen%@*}" "${screen#*@}"
    sleep 0.5
    click_client "${film1_radio[@]}"
    sleep 1.2
    check "projector on ${screen%@*}: film I plays" film_plays
    app_stop
done

finish
