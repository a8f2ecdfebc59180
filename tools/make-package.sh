#!/usr/bin/env bash
# Builds Kalmora (Release) and packs it as a Debian package,
# kalmora_<version>_<arch>.deb, in the build directory.
# Usage: make-package.sh [BUILD_DIR [CMAKE_OPTION...]]
#   BUILD_DIR (relative to the repository root) defaults to build-package;
#   the options go to cmake, e.g.
#   -DKALMORA_PACKAGE_MAINTAINER="IT Musterschule <it@musterschule.example>"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

build=${1:-build-package}
shift $(($# > 0))
# The package holds only what is installed, so only that is built: packing
# would otherwise build every target, the asset tools and benchmark included.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@"
cmake --build "$build" --target kalmora kalmora-beamer
(cd "$build" && cpack -G DEB)
