#!/usr/bin/env bash
# Soak run of the real program under its own X server: film I at the fastest
# speed for a minute, film II for a minute, the info window opened and
# closed. Resident memory must not grow meanwhile, and the close button must
# end the program with status 0.
# Usage: run-soak.sh KALMORA_EXECUTABLE
# KALMORA_SOAK_SECONDS shortens the minute of each film when trying changes.
set -euo pipefail

exe=${1:?usage: run-soak.sh KALMORA_EXECUTABLE}
[[ -x $exe ]] || { echo "not an executable: $exe" >&2; exit 2; }
# shellcheck source=../lib/checks.sh
source "$(dirname "$0")/../lib/checks.sh"
# shellcheck source=../lib/xsession.sh
source "$(dirname "$0")/../lib/xsession.sh"
# shellcheck source=../lib/film.sh
source "$(dirname "$0")/../lib/film.sh"
require_tools Xvfb xdotool xwd compare convert md5sum

film_seconds=${KALMORA_SOAK_SECONDS:-60}
settle_seconds=5
rss_tolerance_kib=1024

# elapsed_since MS: the milliseconds since the clock read MS.
elapsed_since() {
    now_ms
    echo $((now - $1))
}

rss_kib() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status" 2>/dev/null || true
}

# At speed 1 a frame lasts 25 ms, so several frames pass between two shots
# 100 ms apart; a stopped film would show the same picture.
check_playing() {
    check "$1: picture changes in each of 5 pairs of shots 100 ms apart" film_plays_throughout 5 0.1
}

# Sleeps SECONDS, giving up early if the program has ended.
soak_for() {
    local end left
    now_ms
    end=$((now + $1 * 1000))
    while now_ms; left=$((end - now)); ((left > 0)); do
        app_running || return 1
        ((left > 1000)) && left=1000
        sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
    done
    app_running
}

# --- X server and program -------------------------------------------------
xvfb_start 1280x1024
pass "Xvfb started on $DISPLAY"
app_start "$exe"
win=$(window_find '^Kalmora$')
[[ -n $win ]] || abort "main window 'Kalmora' shown within 20 s"
pass "main window 'Kalmora' shown (window $win)"

window_geometry
# The click coordinates hold for this size only.
[[ ${win_w}x$win_h == 722x460 ]] || abort "main window client is 722 x 460 (found $win_w x $win_h)"
pass "main window client is 722 x 460"

# --- film I at speed 1 ----------------------------------------------------
# The keys below go to the focus window.
timeout 5 xdotool windowfocus --sync "$win" 2>/dev/null || true
click_client "${film1_radio[@]}"
# Speed 1: a click left of the handle focuses the slider (and moves it a
# page towards 1), Home sets exactly 1.
click_client "${speed_slider_left[@]}"
xdotool key Home
sleep 0.3
shot speed-home
# Proof that the slider sits at its minimum: Left does not move it, Right
# does (so the keys arrive), and Home brings it back to the same place.
xdotool key Left
sleep 0.3
shot speed-left
xdotool key Right
sleep 0.3
shot speed-right
xdotool key Home
sleep 0.3
shot speed-home2
compare_area "$speed_slider_area" speed-home speed-left; left=$differs
compare_area "$speed_slider_area" speed-home speed-right; right=$differs
compare_area "$speed_slider_area" speed-home speed-home2; home=$differs
if [[ $left == 0 && $right == 1 && $home == 0 ]]; then
    pass "speed slider at its minimum 1 (Left keeps it, Right moves it, Home returns)"
else
    fail "speed slider at its minimum 1 (Left $left, Right $right, Home $home; 0 same, 1 moved)"
fi
check_playing "film I at speed 1"

now_ms
started=$now
soak_for "$settle_seconds" || abort "program still running after ${settle_seconds} s of film I"
rss_start=$(rss_kib)
[[ -n $rss_start ]] || abort "VmRSS readable after ${settle_seconds} s of film I"
pass "VmRSS after ${settle_seconds} s of film I: $rss_start KiB"

soak_for $((film_seconds - settle_seconds)) || abort "program still running after ${film_seconds} s of film I"
check_playing "film I after $(($(elapsed_since "$started") / 1000)) s"

# --- film II --------------------------------------------------------------
click_client "${film2_radio[@]}"
sleep 0.3
check_playing "film II at speed 1"
now_ms
started=$now
soak_for "$film_seconds" || abort "program still running after ${film_seconds} s of film II"
check_playing "film II after $(($(elapsed_since "$started") / 1000)) s"

# --- info window ----------------------------------------------------------
# Its title is exactly "InfoHilfe", as the main window's is "Kalmora".
click_client "${info_button[@]}"
info=$(window_find '^InfoHilfe$' 10)
if [[ -n $info ]]; then
    pass "info window 'InfoHilfe' opened"
    sleep 0.5
    # The dialog closes on Escape; with no window manager it gets the key
    # only once it has the input focus.
    timeout 5 xdotool windowfocus --sync "$info" 2>/dev/null || true
    xdotool key Escape
    gone=0
    for _ in $(seq 50); do
        if ! xdotool search --onlyvisible --name '^InfoHilfe$' >/dev/null 2>&1; then
            gone=1
            break
        fi
        sleep 0.1
    done
    if ((gone)); then
        pass "info window closed by Escape"
    else
        fail "info window closed by Escape within 5 s"
        xdotool windowclose "$info" 2>/dev/null || true
    fi
else
    fail "info window 'InfoHilfe' opened within 10 s"
fi
sleep 1
check_playing "film II after the info window"

# --- memory ---------------------------------------------------------------
app_running || abort "program still running at the end of the soak"
rss_end=$(rss_kib)
if [[ -n $rss_end ]]; then
    growth=$((rss_end - rss_start))
    if ((${growth#-} <= rss_tolerance_kib)); then
        pass "VmRSS at the end $rss_end KiB, within $rss_tolerance_kib KiB of $rss_start KiB (${growth} KiB)"
    else
        fail "VmRSS at the end $rss_end KiB, not within $rss_tolerance_kib KiB of $rss_start KiB (${growth} KiB)"
    fi
else
    fail "VmRSS readable at the end"
fi

# --- close ----------------------------------------------------------------
timeout 5 xdotool windowfocus --sync "$win" 2>/dev/null || true
check_close_ends 10

finish
