#!/usr/bin/env bash
# Installs what is missing, builds the player without its tests and makes the
# Debian packages, checked by lintian: build-package/lectern_VERSION-1_ARCH.deb
# and, when the Flash plugin is built, lectern-flash_VERSION-1_ARCH.deb.
export LECTERN_BUILD_DIR="${LECTERN_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-package}"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
lectern_build -DLECTERN_BUILD_TESTS=OFF -DLECTERN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Release
cd "$build"
cpack -G DEB
for deb in "$build"/lectern_*.deb "$build"/lectern-flash_*.deb; do
  [ -f "$deb" ] || continue
  lintian --fail-on error,warning "$deb"
  echo "Package: $deb"
done
