# shellcheck shell=bash
# Sourced by the set-up scripts: makes sure the Debian packages a step needs
# are installed, installing them when run as root. The package lists at the
# end are read by those scripts.
# shellcheck disable=SC2034

# ensure_packages PACKAGE...
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if [ "$(id -u)" -ne 0 ]; then
        echo "Kalmora needs these Debian packages, which are not installed:" >&2
        echo "    ${missing[*]}" >&2
        echo "Install them as root and run this command again:" >&2
        echo "    sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..."
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the viewer needs: the pictures are packed with liblz4, and
# the benchmark talks to its X server through libxcb.
BUILD_PACKAGES=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-base-dev-tools liblz4-dev libxcb1-dev fonts-liberation)
# What the tests need on top: a headless X server and tools to drive and
# photograph the real window, the validators of the menu entry and the
# AppStream metadata, Qt's private headers (to switch accessibility on
# offscreen), the AT-SPI bus with a Python client, as a screen reader
# sees the program, and a window manager with xprop, to see the window framed.
TEST_PACKAGES=(xvfb xauth xdotool x11-apps imagemagick desktop-file-utils appstream lintian qt6-base-private-dev at-spi2-core python3-pyatspi dbus openbox x11-utils)
# What building the Debian package needs on top of the build: dpkg-shlibdeps
# for the dependencies and file(1), with which CPack finds the executables.
PACKAGE_PACKAGES=(dpkg-dev file)
# What tools/run-fuzz.sh needs on top of the build: Clang with libFuzzer and
# the sanitizers' runtimes (libclang-rt-14-dev).
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
