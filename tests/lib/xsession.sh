# Shared by the scripts that drive the real kalmora executable on a private
# Xvfb display with no window manager: the display, the window, clicks in
# client coordinates and screenshots. Source it after checks.sh; the X
# server goes with the script's other processes at exit.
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
# An area of the client, as WxH+X+Y; the picture area is in film.sh.
speed_slider_area=145x25+544+168

# Device pixels per client pixel: QT_SCALE_FACTOR, a whole or decimal number.
scale=1

# Its base, for a script that has not sourced it first.
if ! declare -F finish >/dev/null; then
    # shellcheck source=/dev/null
    source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
fi

xvfb_pid=''
at_exit 'stop_pid "$xvfb_pid"'
# The program draws on the display at the scale a script gives it, whatever
# the calling environment holds.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY

# xvfb_start [WxH]: a private X server; -displayfd lets Xvfb take a free
# display itself, so parallel runs cannot collide. Exports DISPLAY, and
# QT_QPA_PLATFORM for the programs started on it.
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
    QT_QPA_PLATFORM=xcb
    export DISPLAY QT_QPA_PLATFORM
    echo "Xvfb $size on $DISPLAY"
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
# shellcheck disable=SC2120  # the main window unless told otherwise
window_geometry() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "${1:-$win}")"
    win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}

# scaled VALUE: VALUE (at scale 1) times $scale, rounded, into $scaled.
scaled() {
    if [[ $scale =~ ^[0-9]+$ ]]; then
        scaled=$(($1 * scale))
    else
        scaled=$(awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }')
    fi
}

# client_point X Y: the screen point ($sx, $sy) of a client point given at
# scale 1.
client_point() {
    scaled "$1"
    sx=$((win_x + scaled))
    scaled "$2"
    sy=$((win_y + scaled))
}

# click_client X Y: a left click at a client point given at scale 1.
click_client() {
    window_geometry
    client_point "$1" "$2"
    xdotool mousemove --sync "$sx" "$sy" click 1
}

# check_close_ends SECONDS: a click on "Schließen" ends the program within
# SECONDS, with status 0.
check_close_ends() {
    click_client "${close_button[@]}"
    app_wait_exit "$1"
    if [[ -z $app_status ]]; then
        fail "\"Schließen\" ends the program within $1 s (still running)"
    else
        check "\"Schließen\" ends the program with status 0 (got $app_status)" test "$app_status" -eq 0
    fi
}

# shot NAME: a dump of the main window into $work/NAME.xwd.
shot() { timeout 10 xwd -silent -id "$win" -out "$work/$1.xwd"; }

# screenshot FILE: the whole screen as a PNG.
screenshot() { import -window root "$1"; }

# scaled_area WxH+X+Y: the area in device pixels, into $area.
scaled_area() {
    local w h x y
    IFS='x+' read -r w h x y <<<"$1"
    scaled "$w"; w=$scaled
    scaled "$h"; h=$scaled
    scaled "$x"; x=$scaled
    scaled "$y"; y=$scaled
    area="${w}x$h+$x+$y"
}

# compare_area AREA A B: whether an area (client, scale 1) of two shots
# differs, into $differs: 0 equal, 1 different, 2 trouble.
compare_area() {
    scaled_area "$1"
    differs=0
    compare -metric AE "xwd:$work/$2.xwd[$area]" "xwd:$work/$3.xwd[$area]" null: \
        >/dev/null 2>&1 || differs=$?
}
