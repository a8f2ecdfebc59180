#!/usr/bin/env bash
# The menu entry as committed: desktop-file-validate passes on it silently.
# Usage: check-entry.sh DESKTOP_FILE
set -euo pipefail

entry=${1:?usage: check-entry.sh DESKTOP_FILE}
# shellcheck source=../lib/checks.sh
source "$(dirname "$0")/../lib/checks.sh"
# shellcheck source=../lib/desktop.sh
source "$(dirname "$0")/../lib/desktop.sh"
require_tools desktop-file-validate

check "desktop-file-validate passes silently on $(basename "$entry")" entry_valid "$entry"
finish
