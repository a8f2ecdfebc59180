#!/usr/bin/env bash
# Builds the Debian package with the documented command and checks it as a
# school's IT would meet it: its control fields, its file list against what
# `cmake --install` installs, lintian, and the unpacked tree: the program
# starts and the desktop validators pass on it.
# Usage: check-package.sh SOURCE_DIR PACKAGE_BUILD_DIR VERSION MAINTAINER
# shellcheck disable=SC2317  # functions called through check and the trap
set -uo pipefail

src=$1 build=$2 version=$3 maintainer=$4
arch=$(dpkg --print-architecture)
deb=$build/kalmora_${version}_$arch.deb

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalmora-package.XXXXXX")
app_pid=''
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# shellcheck source=SCRIPTDIR/../tests/lib/checks.sh
source "$src/tests/lib/checks.sh"

# --- building ---------------------------------------------------------------
rm -f "$build"/kalmora_*.deb
if ! bash "$src/tools/make-package.sh" "$build" "-DKALMORA_PACKAGE_MAINTAINER=$maintainer" >"$tmp/build.log" 2>&1; then
    tail -n 40 "$tmp/build.log"
    check "tools/make-package.sh builds the package" false
    finish
fi
check "tools/make-package.sh builds $(basename "$deb")" test -f "$deb"
[ -f "$deb" ] || { ls "$build"/*.deb 2>/dev/null; finish; }

# --- control fields -----------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
check "Package: $(field Package)" test "$(field Package)" = kalmora
check "Version: $(field Version) is the project version $version" test "$(field Version)" = "$version"
check "Architecture: $(field Architecture)" test "$(field Architecture)" = "$arch"
check "Section: $(field Section)" test "$(field Section)" = education
check "Maintainer: $(field Maintainer)" test "$(field Maintainer)" = "$maintainer"
description=$(field Description)
synopsis=${description%%$'\n'*}
# matches TEXT PATTERN: TEXT matches the shell pattern PATTERN as a whole.
# shellcheck disable=SC2053  # the pattern is meant to glob
matches() { [[ $1 == $2 ]]; }
check "short description in German and English: $synopsis" matches "$synopsis" 'Lehrfilm* / *film*'
check "long description in German and English" matches "$description" '*Kalmora zeigt*Kalmora plays*'
# Depends on the font by name and on the libraries the binary links, as
# dpkg-shlibdeps found them, with their versions.
depends=$(field Depends)
echo "     Depends: $depends"
depends_on() { [[ ", $depends," == *", $1"* ]]; }
for dep in fonts-liberation 'libc6 (>=' 'libqt6core6 (>=' 'libqt6gui6 (>=' 'libqt6widgets6 (>='; do
    check "Depends names $dep" depends_on "$dep"
done

# --- file list ----------------------------------------------------------------
# Exactly what `cmake --install` puts under a /usr prefix, nothing added.
if cmake --install "$build" --prefix "$tmp/install/usr" >"$tmp/install.log" 2>&1; then
    (cd "$tmp/install" && find . -type f | sed 's:^\./::' | sort) >"$tmp/installed.list"
else
    cat "$tmp/install.log"
    : >"$tmp/installed.list"
fi
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's:^\./::' | sort >"$tmp/packaged.list"
check "package holds exactly the $(wc -l <"$tmp/installed.list") files cmake --install installs" \
    diff -u "$tmp/installed.list" "$tmp/packaged.list"
for file in usr/bin/kalmora usr/share/doc/kalmora/copyright usr/share/doc/kalmora/changelog.gz; do
    check "package holds $file" grep -qx "$file" "$tmp/packaged.list"
done
newest=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/kalmora/changelog.gz | gzip -dc |
         sed -n '1s/^kalmora (\([^)]*\)).*/\1/p')
check "changelog's newest entry is version $version (got $newest)" test "$newest" = "$version"

# --- lintian ------------------------------------------------------------------
# Warnings that stay, each for its reason:
#   no-manual-page  kalmora has no command line and no options; it is started
#                   from the menu, and a manual page would have nothing to add
#                   to the menu entry's comment.
explained_warnings=(no-manual-page)
lintian --no-tag-display-limit "$deb" >"$tmp/lintian.log" 2>&1
grep -v 'running with root privileges' "$tmp/lintian.log" | sed 's/^/     /'
errors=$(grep -c '^E: ' "$tmp/lintian.log")
check "lintian reports no errors ($errors)" test "$errors" -eq 0
unexplained=$(grep '^W: ' "$tmp/lintian.log" | awk '{ print $3 }' | sort -u |
              grep -vxF -f <(printf '%s\n' "${explained_warnings[@]}") | tr '\n' ' ')
check "lintian warnings are all explained (unexplained: ${unexplained:-none})" test -z "$unexplained"

# --- the unpacked tree -------------------------------------------------------
root=$tmp/root
dpkg-deb -x "$deb" "$root"
check "dpkg-deb -x unpacks usr/bin/kalmora, executable" test -x "$root/usr/bin/kalmora"

# Started offscreen the program must stay up and silent: a missing library or
# Qt plugin ends it at once, with a message.
mkdir -m 700 "$tmp/runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$tmp/runtime "$root/usr/bin/kalmora" >"$tmp/app.log" 2>&1 &
app_pid=$!
sleep 3
check "installed kalmora is running offscreen after 3 s" kill -0 "$app_pid"
check "installed kalmora printed nothing" test ! -s "$tmp/app.log"
cat "$tmp/app.log"
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=''

desktop=$root/usr/share/applications/org.kalmora.Kalmora.desktop
# Its warnings and hints point at real mistakes too, so any output fails.
validates_silently() {
    local out rc
    out=$(desktop-file-validate "$1" 2>&1)
    rc=$?
    [ -n "$out" ] && printf '%s\n' "$out"
    [ "$rc" -eq 0 ] && [ -z "$out" ]
}
check "desktop-file-validate passes silently on the installed entry" validates_silently "$desktop"
check "appstreamcli validate-tree passes on the installed tree" \
    appstreamcli validate-tree --no-net --strict "$root"

finish
