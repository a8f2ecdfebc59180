# The base of every check script: each check prints a PASS or FAIL line, and
# finish ends the script with the count line CTest's output is read by and a
# non-zero status when anything failed. Also the tools a script needs, the
# clock, a private work directory and the program under test as a process.
# Source it from a script running under `set -euo pipefail`; it sets a trap
# on EXIT that stops what the script started and removes the work directory.
# shellcheck shell=bash

passed=0 failed=0

pass() { echo "PASS: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

# check WHAT COMMAND...: one check, passed when COMMAND succeeds.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# The counts; exits 0 when nothing failed. A script that has more to show
# on failure defines on_failure.
finish() {
    if ((failed > 0)) && declare -F on_failure >/dev/null; then
        on_failure
    fi
    echo "$passed passed, $failed failed"
    exit $((failed > 0))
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

# require_tools TOOL...: a missing tool ends the script with status 2, which
# is no verdict on the program.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
    done
}

# now_ms: the wall clock in ms into $now; no fork, so it can time fast loops.
now_ms() {
    local us=${EPOCHREALTIME//[!0-9]/}
    now=$((us / 1000))
}

# --- work directory and clean-up ----------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/kalmora-check.XXXXXX")
chmod 700 "$work"
app_pid=''
exit_hooks=()

# at_exit COMMAND: run at exit, after the program is stopped, in the order
# given, before the work directory goes.
at_exit() { exit_hooks+=("$1"); }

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
checks_cleanup() {
    local hook
    stop_pid "$app_pid"
    app_pid=''
    for hook in "${exit_hooks[@]}"; do
        eval "$hook"
    done
    rm -rf "$work"
}
trap checks_cleanup EXIT
trap 'exit 130' INT TERM

# --- the program under test ---------------------------------------------------
# When a check failed, the program's output is shown with the counts.
on_failure() {
    if [[ -s $work/app.log ]]; then
        echo "--- program output ---"
        cat "$work/app.log"
    fi
}

app_running() { [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; }

# app_start COMMAND...: the program in the background, its output in
# $work/app.log, its process id in $app_pid. Qt keeps its runtime files in
# the work directory.
app_start() {
    XDG_RUNTIME_DIR=$work "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
}

# app_stop: ends the program if it still runs.
app_stop() {
    stop_pid "$app_pid"
    app_pid=''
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
