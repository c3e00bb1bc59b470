# Sourced by test.sh: a sound output that plays into nothing for the test
# run, so that sounds advance as on a desktop with speakers. A PulseAudio
# daemon with a null sink runs in a private runtime folder and is stopped when
# the run ends. Without pulseaudio the playback tests skip.

sound_output_start() {
  if ! command -v pulseaudio >/dev/null 2>&1; then
    echo "test.sh: pulseaudio is missing; the playback tests will skip" >&2
    return 0
  fi
  sound_runtime="$(mktemp -d "${TMPDIR:-/tmp}/lectern-sound.XXXXXX")"
  XDG_RUNTIME_DIR="$sound_runtime" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    -L module-native-protocol-unix -L module-null-sink -L module-always-sink \
    >"$sound_runtime/daemon.log" 2>&1 &
  sound_pid=$!
  trap sound_output_stop EXIT
  for _ in $(seq 100); do
    [ -S "$sound_runtime/pulse/native" ] && break
    sleep 0.05
  done
  export XDG_RUNTIME_DIR="$sound_runtime"
  export PULSE_SERVER="unix:$sound_runtime/pulse/native"
}

sound_output_stop() {
  if [ -n "${sound_pid:-}" ]; then
    kill "$sound_pid" 2>/dev/null || true
    wait "$sound_pid" 2>/dev/null || true
    rm -rf "$sound_runtime"
    sound_pid=""
  fi
}
