#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then
# builds the tests again with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/ and runs them there.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$root/scripts/sound-output.sh"
# play.sh leaves the tests switched off in the same build folder: switch
# them on again, and let a run that finds no tests fail.
lectern_build -DLECTERN_BUILD_TESTS=ON -DLECTERN_BUILD_BENCH=ON
sound_output_start
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --no-tests=error

# The sanitized pass: no benchmarks, no Flash plugin (the web engine is not
# built with the sanitizers) and no package test. The same build holds the
# fuzz harnesses, which run last. A fault aborts the program;
# every report, also of a player run whose test looks only at its exit code,
# lands in build-sanitize/reports/ and fails the pass. Leaks count except for
# those of the system libraries in lsan-suppressions.txt.
sanitize_build="$root/build-sanitize"
cmake_build "$sanitize_build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DLECTERN_SANITIZE=ON -DLECTERN_FUZZ=ON \
  -DLECTERN_BUILD_TESTS=ON -DLECTERN_BUILD_BENCH=OFF -DLECTERN_FLASH=OFF -DLECTERN_PACKAGE_TEST=OFF
reports="$sanitize_build/reports"
rm -rf "$reports" && mkdir -p "$reports"
# The sanitizer runtime of this clang takes a dynamic TLS block that happens
# to land at a certain offset in its page for one with a pre-2.25 glibc
# header, and its leak tracer then dies reading the range it made up; without
# the __tls_get_addr interceptor leaks are still looked for everywhere else.
export ASAN_OPTIONS="abort_on_error=1:check_initialization_order=1:intercept_tls_get_addr=0:log_path=$reports/report"
export UBSAN_OPTIONS="abort_on_error=1:halt_on_error=1:print_stacktrace=1:log_path=$reports/report"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
cd "$sanitize_build"
sanitized=passed
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --no-tests=error ||
  sanitized=failed
if [ -n "$(ls -A "$reports")" ]; then
  cat "$reports"/*
  sanitized=failed
fi
[ "$sanitized" = passed ]

# Each fuzz harness over its seeds, then 20 seconds of fuzzing.
env -u ASAN_OPTIONS -u UBSAN_OPTIONS LECTERN_FUZZ_DIR="$sanitize_build" bash "$root/scripts/fuzz.sh" --ci
