#!/usr/bin/env bash
# Installs what is missing, builds the player without its tests and makes the
# Debian package: build-package/lectern_VERSION-1_ARCH.deb, checked by lintian.
export LECTERN_BUILD_DIR="${LECTERN_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-package}"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
lectern_build -DLECTERN_BUILD_TESTS=OFF -DLECTERN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Release
cd "$build"
cpack -G DEB
deb="$(ls -t "$build"/lectern_*.deb | head -n 1)"
lintian --fail-on error,warning "$deb"
echo "Package: $deb"
