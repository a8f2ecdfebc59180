# Shared by the scripts that drive the real kalmora executable on a private
# Xvfb display with no window manager: the display, the program, its window,
# clicks in client coordinates, screenshots and the pass/fail counters.
# Source it from a script running under `set -euo pipefail`; it sets a trap
# on EXIT that stops what it started and removes its work directory.
# shellcheck shell=bash

# Client coordinates of the main window's controls, at scale 1: the middle of
# each, so that a click lands where a user would aim.
film1_radio=(620 52)         # "Ausfall Bremskreis I"
film2_radio=(612 84)         # "Ausfall Bremskreis II"
speed_slider=(616 180)       # "Geschwindigkeit", 544,168 145x25
speed_slider_left=(548 180)  # its left end, at the same height
position_slider=(616 260)    # "Bildposition", 544,248 145x25
close_button=(596 364)       # "Schließen"
info_button=(692 364)        # the info button
# Areas of the client, as WxH+X+Y: frames are drawn at (10, 10), 510 wide
# and 428 (film II) or 430 (film I) rows high.
picture_area=510x428+10+10
speed_slider_area=145x25+544+168

# Device pixels per client pixel: QT_SCALE_FACTOR, a whole number here.
scale=1

work=$(mktemp -d "${TMPDIR:-/tmp}/kalmora-x.XXXXXX")
chmod 700 "$work"
xvfb_pid='' app_pid='' win=''

# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# When a check failed, the program's output is shown with the counts.
on_failure() {
    if [[ -s $work/app.log ]]; then
        echo "--- program output ---"
        cat "$work/app.log"
    fi
}

# A failure after which nothing else can be checked; says how the program
# ended if it did.
abort() {
    fail "$*"
    if [[ -n $app_pid ]] && ! app_running; then
        local status=0
        wait "$app_pid" || status=$?
        app_pid=''
        echo "program ended with status $status"
    fi
    finish
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
    done
}

# Ends a process this script started: politely, then after 5 s for sure.
stop_pid() {
    [[ -n $1 ]] || return 0
    kill "$1" 2>/dev/null || return 0
    local _
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# shellcheck disable=SC2317  # runs from the trap
x_cleanup() {
    stop_pid "$app_pid"
    app_pid=''
    stop_pid "$xvfb_pid"
    xvfb_pid=''
    rm -rf "$work"
}
trap x_cleanup EXIT
trap 'exit 130' INT TERM

# xvfb_start [WxH]: a private X server; -displayfd lets Xvfb take a free
# display itself, so parallel runs cannot collide. Exports DISPLAY.
xvfb_start() {
    local size=${1:-1280x1024} _
    stop_pid "$xvfb_pid"
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ ! -s $work/display ]]; then
        cat "$work/xvfb.log"
        abort "Xvfb started within 10 s"
    fi
    DISPLAY=":$(head -n 1 "$work/display" | tr -d '[:space:]')"
    export DISPLAY
    echo "Xvfb $size on $DISPLAY"
}

app_running() { [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; }

# app_start EXECUTABLE: the program on the display, its output in app.log.
app_start() {
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work "$1" >"$work/app.log" 2>&1 &
    app_pid=$!
}

# app_wait_exit SECONDS: waits for the program to end; its status in
# $app_status, empty when it is still running.
app_wait_exit() {
    local _
    app_status=''
    for _ in $(seq $(($1 * 10))); do
        app_running || break
        sleep 0.1
    done
    app_running && return 0
    app_status=0
    wait "$app_pid" || app_status=$?
    app_pid=''
}

# window_find TITLE-REGEX [SECONDS]: the id of the visible window with that
# title, empty when none shows in time or the program ends before.
window_find() {
    local found='' _
    for _ in $(seq $((${2:-20} * 5))); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [[ -n $found ]] && break
        app_running || break
        sleep 0.2
    done
    echo "$found"
}

# window_geometry [WINDOW]: win_x win_y win_w win_h of the window in device
# pixels; without a window manager this is the client area.
window_geometry() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "${1:-$win}")"
    win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}

# client_point X Y: the screen point ($sx, $sy) of a client point given at
# scale 1.
client_point() {
    sx=$((win_x + $1 * scale))
    sy=$((win_y + $2 * scale))
}

# click_client X Y: a left click at a client point given at scale 1.
click_client() {
    window_geometry
    client_point "$1" "$2"
    xdotool mousemove --sync "$sx" "$sy" click 1
}

# shot NAME: a dump of the main window into $work/NAME.xwd.
shot() { timeout 10 xwd -silent -id "$win" -out "$work/$1.xwd"; }

# screenshot FILE: the whole screen as a PNG.
screenshot() { import -window root "$1"; }

# scaled_area WxH+X+Y: the area in device pixels, into $area.
scaled_area() {
    local w h x y
    IFS='x+' read -r w h x y <<<"$1"
    area="$((w * scale))x$((h * scale))+$((x * scale))+$((y * scale))"
}

# compare_area AREA A B: whether an area (client, scale 1) of two shots
# differs, into $differs: 0 equal, 1 different, 2 trouble.
compare_area() {
    scaled_area "$1"
    differs=0
    compare -metric AE "xwd:$work/$2.xwd[$area]" "xwd:$work/$3.xwd[$area]" null: \
        >/dev/null 2>&1 || differs=$?
}
