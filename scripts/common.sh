# Shared by play.sh and test.sh: set-up and the build into build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LECTERN_BUILD_DIR:-$root/build}"

lectern_build() {
  bash "$root/scripts/setup.sh"
  local generator=()
  if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/Makefile" ]; then
    generator=(-G Ninja)
  fi
  cmake -S "$root" -B "$build" "${generator[@]}" "$@"
  cmake --build "$build" --parallel "$(nproc)"
}
