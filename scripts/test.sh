#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$root/scripts/sound-output.sh"
# play.sh leaves the tests switched off in the same build folder: switch
# them on again, and let a run that finds no tests fail.
lectern_build -DLECTERN_BUILD_TESTS=ON -DLECTERN_BUILD_BENCH=ON
sound_output_start
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --no-tests=error
bash "$root/scripts/fuzz.sh" --ci
