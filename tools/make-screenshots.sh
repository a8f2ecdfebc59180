#!/usr/bin/env bash
# Takes the README's screenshots of the real program, each on a private Xvfb
# display with no window manager:
#   mainwindow-start.png  the window right after start-up
#   mainwindow.png        film I stopped on frame 10
#   mainwindow-2x.png     the same at QT_SCALE_FACTOR=2
# Usage: make-screenshots.sh [OUTPUT-DIRECTORY [path/to/kalmora]]
# Without an executable it builds kalmora (Release) in build-release. The
# output directory defaults to docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/packages.sh
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth xdotool imagemagick

out=$(realpath -m "${1:-docs}")
mkdir -p "$out"
if [[ -n ${2:-} ]]; then
    exe=$(realpath "$2")
else
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    cmake --build build-release --target kalmora
    exe=$PWD/build-release/kalmora
fi
[[ -x $exe ]] || { echo "not an executable: $exe" >&2; exit 2; }

# shellcheck source=../tests/lib/checks.sh
source tests/lib/checks.sh
# shellcheck source=../tests/lib/xsession.sh
source tests/lib/xsession.sh
require_tools Xvfb xdotool import

# window_png FILE: the window's client area, without the time stamps that
# would make every run a new file.
window_png() {
    # The pointer and the keyboard focus leave the window, so no control
    # shows its hover or focus look: the root window is the one at depth 0.
    xdotool mousemove --sync 0 0
    xdotool windowfocus "$(xdotool search --maxdepth 0 --name '')"
    sleep 0.5
    import -window "$win" -strip "png24:$1"
    echo "wrote $1"
}

# start SCREEN SCALE: the program on its own display, its window in $win.
start() {
    scale=$2
    xvfb_start "$1"
    QT_SCALE_FACTOR=$scale app_start "$exe"
    win=$(window_find '^Kalmora$')
    [[ -n $win ]] || abort "window \"Kalmora\" appears"
    # Mapped is not yet painted.
    sleep 1.5
}

# frame10: film I, stopped on frame 10 with the position slider's keys.
frame10() {
    local _
    click_client "${film1_radio[@]}"
    sleep 0.3
    # The click focuses the slider and stops the film; Home shows frame 1.
    click_client "${position_slider[@]}"
    xdotool key Home
    for _ in $(seq 9); do
        xdotool key Right
        sleep 0.05
    done
    sleep 0.5
}

stop() {
    stop_pid "$app_pid"
    app_pid=''
}

start 1280x1024 1
window_png "$out/mainwindow-start.png"
frame10
window_png "$out/mainwindow.png"
stop

start 1920x1080 2
frame10
window_png "$out/mainwindow-2x.png"
stop
