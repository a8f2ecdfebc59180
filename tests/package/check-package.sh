#!/usr/bin/env bash
# Builds the Debian package with the documented command and checks it as a
# school's IT would meet it: its control fields, its file list against what
# `cmake --install` installs, lintian, and the unpacked tree: the program
# and its projector launcher start, and the desktop validators pass on it.
# Usage: check-package.sh SOURCE_DIR PACKAGE_BUILD_DIR VERSION MAINTAINER
# shellcheck disable=SC2317  # functions called through check
set -euo pipefail

src=${1:?usage: check-package.sh SOURCE_DIR PACKAGE_BUILD_DIR VERSION MAINTAINER}
build=${2:?} version=${3:?} maintainer=${4:?}
arch=$(dpkg --print-architecture)
deb=$build/kalmora_${version}_$arch.deb

# shellcheck source=../lib/checks.sh
source "$(dirname "$0")/../lib/checks.sh"
# shellcheck source=../lib/desktop.sh
source "$(dirname "$0")/../lib/desktop.sh"
require_tools cmake dpkg-deb lintian desktop-file-validate appstreamcli gzip

# --- building ---------------------------------------------------------------
rm -f "$build"/kalmora_*.deb
if ! bash "$src/tools/make-package.sh" "$build" "-DKALMORA_PACKAGE_MAINTAINER=$maintainer" >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log"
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
if install_tree "$build" "$work/install/usr"; then
    (cd "$work/install" && find . -type f | sed 's:^\./::' | sort) >"$work/installed.list"
else
    : >"$work/installed.list"
fi
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's:^\./::' | sort >"$work/packaged.list"
check "package holds exactly the $(wc -l <"$work/installed.list") files cmake --install installs" \
    diff -u "$work/installed.list" "$work/packaged.list"
for file in usr/bin/kalmora usr/bin/kalmora-beamer usr/share/doc/kalmora/copyright usr/share/doc/kalmora/changelog.gz; do
    check "package holds $file" grep -qx "$file" "$work/packaged.list"
done
newest=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/kalmora/changelog.gz | gzip -dc |
         sed -n '1s/^kalmora (\([^)]*\)).*/\1/p' || true)
check "changelog's newest entry is version $version (got $newest)" test "$newest" = "$version"

# --- lintian ------------------------------------------------------------------
# Warnings that stay, each for its reason:
#   no-manual-page  kalmora and kalmora-beamer have no command line and no
#                   options; they are started from the menu, and a manual page
#                   would have nothing to add to the menu entry's comment.
explained_warnings=(no-manual-page)
# lintian's status says whether it found something; the checks below say what.
lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$work/lintian.log" | sed 's/^/     /' || true
errors=$(grep -c '^E: ' "$work/lintian.log" || true)
check "lintian reports no errors ($errors)" test "$errors" -eq 0
unexplained=$({ grep '^W: ' "$work/lintian.log" || true; } | awk '{ print $3 }' | sort -u |
              { grep -vxF -f <(printf '%s\n' "${explained_warnings[@]}") || true; } | tr '\n' ' ')
check "lintian warnings are all explained (unexplained: ${unexplained:-none})" test -z "$unexplained"

# --- the unpacked tree -------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root" || true
check "dpkg-deb -x unpacks usr/bin/kalmora, executable" test -x "$root/usr/bin/kalmora"

# Started offscreen the program must stay up and silent: a missing library or
# Qt plugin ends it at once, with a message. The launcher, started the same
# way, must become the program beside it.
for program in kalmora kalmora-beamer; do
    QT_QPA_PLATFORM=offscreen app_start "$root/usr/bin/$program"
    sleep 3
    check "installed $program: kalmora is running offscreen after 3 s" app_running
    check "installed $program: the process runs usr/bin/kalmora" \
        test "$(readlink "/proc/$app_pid/exe" 2>/dev/null)" = "$root/usr/bin/kalmora"
    check "installed $program printed nothing" test ! -s "$work/app.log"
    cat "$work/app.log"
    app_stop
done

desktop=$root/usr/share/applications/org.kalmora.Kalmora.desktop
check "desktop-file-validate passes silently on the installed entry" entry_valid "$desktop"
check "the installed entry's projector action runs the packaged launcher" \
    test -x "$root/usr/bin/$(group_key "Desktop Action projector" Exec "$desktop")"
check "appstreamcli validate-tree passes on the installed tree" tree_metadata_valid "$root"

finish
