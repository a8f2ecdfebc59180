# Shared by the test scripts that check real programs and files: each check
# prints a PASS or FAIL line, and finish ends the script with the count line
# CTest's output is read by and a non-zero status when anything failed.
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
