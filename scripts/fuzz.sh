#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang in a build folder of their
# own and runs them all, as many at once as there are processors.
#
#   scripts/fuzz.sh [SECONDS]   each harness fuzzes SECONDS (default 60),
#                               growing its corpus in the build folder
#   scripts/fuzz.sh --ci        each harness runs its seed corpus, then
#                               fuzzes 20 seconds from the seeds alone
#
# Prints the executions and executions per second of every harness. Fails
# when any harness finds a crash, a leak, a timeout (2 s per input, 10 s for
# the window harnesses) or undefined behaviour; the input is kept in
# BUILD/fuzz-artifacts/.
# LECTERN_FUZZ_DIR: the build folder (build-fuzz); LECTERN_BUILD_JOBS: the
# compile jobs (nproc); LECTERN_FUZZ_JOBS: the harnesses run at once (nproc).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LECTERN_FUZZ_DIR:-$root/build-fuzz}"

seconds=60
ci=0
case "${1:-}" in
  --ci) ci=1; seconds=20 ;;
  "") ;;
  *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS | --ci]" >&2; exit 2 ;;
  *) seconds="$1" ;;
esac

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/Makefile" ]; then
  generator=(-G Ninja)
fi
# A folder already configured for fuzzing (the test run's sanitized build)
# keeps its options, so that nothing is built twice.
if ! grep -qs '^LECTERN_FUZZ:BOOL=ON$' "$build/CMakeCache.txt"; then
  CXX=clang++ cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLECTERN_FUZZ=ON -DLECTERN_FLASH=OFF -DLECTERN_BUILD_TESTS=OFF -DLECTERN_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --parallel "${LECTERN_BUILD_JOBS:-$(nproc)}" --target fuzzers lectern-pack

seeds="$build/fuzz-seeds"
bash "$root/fuzz/make-corpus.sh" "$build" "$seeds"
artifacts="$build/fuzz-artifacts"
logs="$build/fuzz-logs"
mkdir -p "$artifacts" "$logs"
rm -f "$logs"/*.log "$logs"/*.status

export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

# timeout_of NAME: the seconds one input may take before it counts as a hang.
# The window harnesses run every action of a whole window per input: the
# demo's main window takes about 1.5 s unoptimised with the sanitizers on two
# free cores, so 2 s would report a slow machine, not a hang.
timeout_of() {
  case "$1" in
    fuzz_window | fuzz_main_window | fuzz_control_files) echo 10 ;;
    *) echo 2 ;;
  esac
}

# run_one NAME: one harness, its log in logs/NAME.log, its status in
# logs/NAME.status.
run_one() {
  local name="$1" corpus
  if [ "$ci" -eq 1 ]; then
    # A fresh corpus each time: what CI finds does not depend on earlier runs.
    corpus="$(mktemp -d)"
  else
    corpus="$build/fuzz-corpus/$name"
    mkdir -p "$corpus"
  fi
  local dictionary=()
  [ ! -f "$seeds/$name.dict" ] || dictionary=(-dict="$seeds/$name.dict")
  local status=0
  "$build/bin/$name" -max_total_time="$seconds" -timeout="$(timeout_of "$name")" -print_final_stats=1 "${dictionary[@]}" \
    -artifact_prefix="$artifacts/$name-" "$corpus" "$seeds/$name" >"$logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$logs/$name.status"
  [ "$ci" -eq 0 ] || rm -rf "$corpus"
}

harnesses=()
for file in "$root"/fuzz/fuzz_*.cpp; do
  harnesses+=("$(basename "$file" .cpp)")
done

jobs="${LECTERN_FUZZ_JOBS:-$(nproc)}"
echo "Fuzzing ${#harnesses[@]} harnesses for ${seconds} s each, $jobs at once"
for name in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  run_one "$name" &
done
wait

failed=0
printf '%-18s %12s %10s  %s\n' harness execs exec/s result
for name in "${harnesses[@]}"; do
  log="$logs/$name.log"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  if [ "$(cat "$logs/$name.status")" = 0 ]; then
    result=ok
  else
    result="FAILED ($(grep -m1 -oE 'ERROR: [A-Za-z]+: [^ ]+( [^ ]+)?|runtime error: .*|timeout after [0-9]+ seconds' "$log" || echo "status $(cat "$logs/$name.status")"))"
    failed=1
  fi
  printf '%-18s %12s %10s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "$result"
done
if [ "$failed" -ne 0 ]; then
  for name in "${harnesses[@]}"; do
    if [ "$(cat "$logs/$name.status")" != 0 ]; then
      echo "---- $name ($logs/$name.log)"
      grep -v '^INFO:\|^#[0-9]' "$logs/$name.log" | tail -60
    fi
  done
  exit 1
fi
