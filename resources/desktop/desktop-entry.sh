# Sourced by the checks of an installed menu entry: reading its keys.
# shellcheck shell=bash

# The value of KEY in GROUP of FILE; KEY may carry a locale, as Name[en].
group_key() {
    local group=${1//[/\\[} key=${2//[/\\[}
    group=${group//]/\\]} key=${key//]/\\]}
    sed -n "/^\\[$group\\]\$/,/^\\[/{s/^$key=//p}" "$3" | head -n1
}

# The value of KEY in the [Desktop Entry] group of FILE.
desktop_key() { group_key "Desktop Entry" "$1" "$2"; }
