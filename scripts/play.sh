#!/usr/bin/env bash
# Installs what is missing, builds the player and plays the demo course.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
lectern_build -DLECTERN_BUILD_TESTS=OFF -DLECTERN_BUILD_BENCH=OFF
if [ -x "$build/bin/lectern" ]; then
  exec "$build/bin/lectern" "$build/examples/demo" "$@"
fi
echo "Lectern is built; there is no player to play the demo course with yet."
