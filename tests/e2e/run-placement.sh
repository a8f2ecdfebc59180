#!/usr/bin/env bash
# The real kalmora window on small and scaled screens, each on its own Xvfb
# display with no window manager: where it opens, that it is wholly on the
# screen where it fits, and that its controls answer clicks there.
# Usage: run-placement.sh path/to/kalmora [DIRECTORY-FOR-SCREENSHOTS]
set -euo pipefail

app=${1:?usage: run-placement.sh path/to/kalmora [screenshot-directory]}
shots=${2:-}
[[ -x $app ]] || { echo "not an executable: $app" >&2; exit 2; }
# shellcheck source=../lib/xsession.sh
source "$(dirname "$0")/../lib/xsession.sh"
require_tools Xvfb xdotool xwd import compare

# True when the picture area changes within 2 s, shots 300 ms apart.
playing() {
    local i
    shot play-0 || return 1
    for i in 1 2 3 4 5 6; do
        sleep 0.3
        shot play-1 || return 1
        compare_area "$picture_area" play-0 play-1
        ((differs == 1)) && return 0
    done
    return 1
}

# Over 1 s, shots 250 ms apart, the picture area stays the same.
stopped() {
    local i
    shot still-0 || return 1
    for i in 1 2 3 4; do
        sleep 0.25
        shot still-1 || return 1
        compare_area "$picture_area" still-0 still-1
        ((differs == 0)) || return 1
    done
}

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
        stop_pid "$app_pid"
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
    if playing; then pass "$what: film I plays"; else fail "$what: film I plays"; fi
    click_client "${position_slider[@]}"
    sleep 0.3
    if stopped; then pass "$what: the position slider stops it"; else fail "$what: the position slider stops it"; fi
    click_client "${speed_slider[@]}"
    sleep 0.6
    if playing; then pass "$what: the speed slider resumes it"; else fail "$what: the speed slider resumes it"; fi

    [[ -z $shots ]] || screenshot "$shots/placement-${screen}-scale$scale.png"
    stop_pid "$app_pid"
    app_pid=''
}

try 800x600 1 78,140
try 1024x768 1 302,181
try 1280x1024 2 0,104
try 1920x1080 2 476,160

finish
