# Shared by play.sh and test.sh: set-up and the build into build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LECTERN_BUILD_DIR:-$root/build}"

# cmake_build FOLDER OPTIONS...: configures FOLDER with the options and builds it.
cmake_build() {
  local folder="$1"
  shift
  local generator=()
  if command -v ninja >/dev/null 2>&1 && [ ! -f "$folder/Makefile" ]; then
    generator=(-G Ninja)
  fi
  cmake -S "$root" -B "$folder" "${generator[@]}" "$@"
  cmake --build "$folder" --parallel "$(nproc)"
}

lectern_build() {
  bash "$root/scripts/setup.sh"
  cmake_build "$build" "$@"
}
