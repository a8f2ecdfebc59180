#!/usr/bin/env bash
# The real kalmora window on small and scaled screens, each on its own Xvfb
# display with no window manager: where it opens, that it is wholly on the
# screen where it fits, and that its controls answer clicks there; then
# under a window manager, whose frame must fit on the screen too.
# Usage: run-placement.sh path/to/kalmora [DIRECTORY-FOR-SCREENSHOTS]
set -euo pipefail

app=${1:?usage: run-placement.sh path/to/kalmora [screenshot-directory]}
shots=${2:-}
[[ -x $app ]] || { echo "not an executable: $app" >&2; exit 2; }
# shellcheck source=../lib/checks.sh
source "$(dirname "$0")/../lib/checks.sh"
# shellcheck source=../lib/xsession.sh
source "$(dirname "$0")/../lib/xsession.sh"
# shellcheck source=../lib/film.sh
source "$(dirname "$0")/../lib/film.sh"
require_tools Xvfb xdotool xwd import convert md5sum openbox xprop xwininfo

# try SCREEN SCALE X,Y: opens the program on a WxH screen at a whole scale
# factor, expects it at X,Y (device pixels) and uses it as a trainee would.
try() {
    local screen=$1 expected=$3 sw sh what
    scale=$2
    what="${screen} at scale $scale"
    IFS=x read -r sw sh <<<"$screen"
    xvfb_start "$screen"
    QT_SCALE_FACTOR=$scale app_start "$app"
    win=$(window_find '^Kalmora$')
    if [[ -z $win ]]; then
        fail "$what: window \"Kalmora\" appears"
        app_stop
        return
    fi
    window_geometry
    check "$what: window at $expected (got $win_x,$win_y)" test "$win_x,$win_y" = "$expected"
    check "$what: client area $((722 * scale))x$((460 * scale)) (got ${win_w}x$win_h)" test \
        "${win_w}x$win_h" = "$((722 * scale))x$((460 * scale))"
    if ((722 * scale <= sw && 460 * scale <= sh)); then
        check "$what: wholly on the screen" test \
            "$win_x" -ge 0 -a "$win_y" -ge 0 -a $((win_x + win_w)) -le "$sw" -a $((win_y + win_h)) -le "$sh"
    fi

    # The film choice and both sliders, clicked at their middles.
    sleep 0.5
    click_client "${film1_radio[@]}"
    sleep 1.2
    check "$what: film I plays" film_plays
    click_client "${position_slider[@]}"
    sleep 0.3
    check "$what: the position slider stops it" film_stopped
    click_client "${speed_slider[@]}"
    sleep 0.6
    check "$what: the speed slider resumes it" film_plays

    [[ -z $shots ]] || screenshot "$shots/placement-${screen}-scale$scale.png"
    app_stop
}

try 800x600 1 78,140
try 1024x768 1 302,181
try 1280x1024 2 0,104
try 1920x1080 2 476,160

# try_framed SCREEN SCALE: under openbox, which frames the window only once
# it is mapped, the whole frame (title bar and borders) lies on the screen.
try_framed() {
    local screen=$1 sw sh what wm extents l r t b
    scale=$2
    what="${screen} at scale $scale under a window manager"
    IFS=x read -r sw sh <<<"$screen"
    xvfb_start "$screen"
    openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    sleep 1
    QT_SCALE_FACTOR=$scale app_start "$app"
    win=$(window_find '^Kalmora$')
    if [[ -z $win ]]; then
        fail "$what: window \"Kalmora\" appears"
    else
        sleep 1
        # xdotool reports a reparented window's place off by its frame;
        # xwininfo gives the client's place on the screen.
        window_geometry
        read -r win_x win_y < <(xwininfo -id "$win" |
            awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
        extents=$(xprop -id "$win" _NET_FRAME_EXTENTS)
        IFS=', ' read -r l r t b <<<"${extents#*= }"
        echo "client ${win_w}x$win_h at $win_x,$win_y"
        check "$what: framed ($l, $r, $t, $b)" test "$((l + r + t + b))" -gt 0
        check "$what: the whole frame on the screen" test \
            $((win_x - l)) -ge 0 -a $((win_y - t)) -ge 0 -a \
            $((win_x + win_w + r)) -le "$sw" -a $((win_y + win_h + b)) -le "$sh"
    fi
    app_stop
    stop_pid "$wm"
}

try_framed 800x600 1
try_framed 1920x1080 2

finish
