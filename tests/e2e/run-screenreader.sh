#!/usr/bin/env bash
# The real kalmora executable as a screen reader sees it: on a private Xvfb
# display and a private D-Bus session with the AT-SPI bus, a Python client
# (screenreader_client.py) chooses film I, sets the position slider to a
# frame and checks the announcements and the accessible tree; then Return on
# the focused info button opens the info window.
# Usage: run-screenreader.sh path/to/kalmora
set -euo pipefail

app=${1:?usage: run-screenreader.sh path/to/kalmora}
[[ -x $app ]] || { echo "not an executable: $app" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)

# The AT-SPI bus belongs to a D-Bus session; this run gets its own.
if [[ -z ${KALMORA_PRIVATE_DBUS:-} ]]; then
    command -v dbus-run-session >/dev/null || { echo "missing tool: dbus-run-session" >&2; exit 2; }
    exec env KALMORA_PRIVATE_DBUS=1 dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=../lib/checks.sh
source "$here/../lib/checks.sh"
# shellcheck source=../lib/xsession.sh
source "$here/../lib/xsession.sh"
require_tools Xvfb xdotool /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing Python module: pyatspi" >&2; exit 2; }

xvfb_start 1280x1024
# The client listens first: the program learns which events to send when it
# joins the AT-SPI bus.
/usr/bin/python3 "$here/screenreader_client.py" "$here/../../mainwindow/pictures/frametexts.txt" 10 \
    "$work/listening" >"$work/client.log" 2>&1 &
client_pid=$!
# shellcheck disable=SC2016  # expanded at exit
at_exit 'stop_pid "$client_pid"'
for _ in $(seq 100); do
    [[ -e $work/listening ]] && break
    sleep 0.1
done
check "the AT-SPI client listens" test -e "$work/listening"

# Qt talks to the AT-SPI bus only when asked; no desktop asks here.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
app_start "$app"
win=$(window_find '^Kalmora$')
check "window \"Kalmora\" appears" test -n "$win"

status=0
wait "$client_pid" || status=$?
[[ -n $win ]] || finish
grep -E '^(PASS|FAIL): ' "$work/client.log" | while read -r line; do echo "client $line"; done
check "the screen-reader client's checks pass (status $status)" test "$status" -eq 0
((status == 0)) || cat "$work/client.log"

# The client left the focus on the info button; the key goes to the window
# under the pointer, as there is no window manager.
window_geometry
xdotool mousemove --sync $((win_x + 100)) $((win_y + 100)) key Return
info=$(window_find '^InfoHilfe$' 10)
check "Return on the focused info button opens the info window" test -n "$info"

finish
