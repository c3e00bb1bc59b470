#!/usr/bin/env bash
# Installs the Debian packages that Lectern needs to build, test and run.
# Safe to run again: only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  qt6-multimedia-dev libqt6multimedia6 qt6-image-formats-plugins
  libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
  liblitehtml-dev libgumbo-dev libpugixml-dev zlib1g-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  pulseaudio
  dpkg-dev lintian desktop-file-utils appstream man-db
  qt6-webengine-dev qt6-webchannel-dev liblzma-dev
  poppler-utils
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  bash "$(dirname "${BASH_SOURCE[0]}")/fetch-ruffle.sh"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
bash "$(dirname "${BASH_SOURCE[0]}")/fetch-ruffle.sh"
