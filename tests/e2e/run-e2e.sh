#!/usr/bin/env bash
# Drives the real kalmora executable on a private Xvfb display (no window
# manager): window placement, the start-up label, film playback at the
# default speed, stopping on the position slider and resuming on the speed
# slider, each clicked at its vertical centre, and closing.
# Usage: run-e2e.sh path/to/kalmora
set -euo pipefail

app=${1:?usage: run-e2e.sh path/to/kalmora}
[[ -x $app ]] || { echo "not an executable: $app" >&2; exit 2; }
# shellcheck source=../lib/checks.sh
source "$(dirname "$0")/../lib/checks.sh"
# shellcheck source=../lib/xsession.sh
source "$(dirname "$0")/../lib/xsession.sh"
# shellcheck source=../lib/film.sh
source "$(dirname "$0")/../lib/film.sh"
require_tools Xvfb xdotool xwd import convert md5sum

# Bold maroon text (#800000); anti-aliased edges blend with the grey
# background and are not counted.
maroon_pixels() { # maroon_pixels X Y W H (screen)
    import -window root -crop "$3x$4+$1+$2" +repage -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 && $3 >= 96 && $3 <= 176 && $4 <= 48 && $5 <= 48 { n++ }
                       END { print n + 0 }'
}

# --- 1. display and start-up -------------------------------------------------
xvfb_start 1280x1024
app_start "$app"
win=$(window_find '^Kalmora$')
check "window \"Kalmora\" appears" test -n "$win"
[[ -n $win ]] || finish

# --- 2. geometry -------------------------------------------------------------
window_geometry
check "window at 372,181 (got $win_x,$win_y)" test "$win_x,$win_y" = "372,181"
check "client area 722x460 (got ${win_w}x$win_h)" test "${win_w}x$win_h" = "722x460"

# --- 3. start-up label -------------------------------------------------------
# Mapped is not yet painted: give the first paint a few seconds.
client_point 232 128
for _ in $(seq 25); do
    label=$(maroon_pixels "$sx" "$sy" 112 13)
    ((label >= 50)) && break
    sleep 0.2
done
check "maroon label \"Bitte Film wählen ->\" at client 232,128 ($label maroon pixels)" test "$label" -ge 50

# --- 4. film I plays at 200 ms per frame ---------------------------------------
click_client "${film1_radio[@]}"
sleep 1.2              # the first tick comes up to 1 s later and sets 200 ms
sample_pictures 2000 play
samples=$(wc -l <"$work/play.hashes")
distinct=$(distinct_pictures play)
change_intervals play >"$work/intervals"
if [[ -s $work/intervals ]]; then
    median=$(awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }' "$work/intervals")
else
    median=0
fi
echo "     $samples dumps in 2 s; change intervals (ms): $(tr '\n' ' ' <"$work/intervals")"
check "film I shows successive frames ($distinct distinct pictures in 2 s, want 6-14)" test \
    "$distinct" -ge 6 -a "$distinct" -le 14
check "frames change about every 200 ms (median $median ms, want 130-300)" test \
    "$median" -ge 130 -a "$median" -le 300

# --- 5. the position slider stops playback --------------------------------------
# The middle of the slider: below its drawn groove, right of the handle,
# which stands at 1.
click_client "${position_slider[@]}"
sleep 0.3
sample_pictures 1000 stopped
distinct=$(distinct_pictures stopped)
samples=$(wc -l <"$work/stopped.hashes")
check "playback stops on a click at the position slider's centre ($distinct distinct pictures in $samples dumps over 1 s)" test \
    "$distinct" -eq 1

# --- 6. the speed slider resumes it --------------------------------------------
# The middle again, right of the handle at 8: one page to 10, 250 ms a frame.
click_client "${speed_slider[@]}"
sleep 0.6
sample_pictures 1500 resumed
distinct=$(distinct_pictures resumed)
check "playback resumes on a click at the speed slider's centre ($distinct distinct pictures in 1.5 s, want 3-9)" test \
    "$distinct" -ge 3 -a "$distinct" -le 9

# --- 7. closing ----------------------------------------------------------------
check_close_ends 5

finish
