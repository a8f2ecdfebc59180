# Shared by the checks of the installed program: a temporary install of a
# build tree, the keys of a menu entry and the desktop validators. Source it
# after checks.sh.
# shellcheck shell=bash

# install_tree BUILD_DIR PREFIX: `cmake --install` of the build tree into
# PREFIX, as a package or a school would; its output only when it fails.
install_tree() {
    mkdir -p "$2"
    if ! cmake --install "$1" --prefix "$2" >"$work/install.log" 2>&1; then
        cat "$work/install.log"
        return 1
    fi
}

# The value of KEY in GROUP of FILE; KEY may carry a locale, as Name[en].
group_key() {
    local group=${1//[/\\[} key=${2//[/\\[}
    group=${group//]/\\]} key=${key//]/\\]}
    sed -n "/^\\[$group\\]\$/,/^\\[/{s/^$key=//p}" "$3" | head -n1
}

# The value of KEY in the [Desktop Entry] group of FILE.
desktop_key() { group_key "Desktop Entry" "$1" "$2"; }

# entry_valid FILE: desktop-file-validate passes and says nothing. It fails
# only on errors, but its warnings and hints point at real mistakes too.
entry_valid() {
    local out rc=0
    out=$(desktop-file-validate "$1" 2>&1) || rc=$?
    [[ -z $out ]] || printf '%s\n' "$out"
    [[ $rc -eq 0 && -z $out ]]
}

# tree_metadata_valid ROOT: appstreamcli checks the AppStream metadata
# against the installed tree as a distribution would, e.g. that the menu
# entry it launches is there.
tree_metadata_valid() { appstreamcli validate-tree --no-net --strict "$1"; }
