#!/usr/bin/env bash
# Fetches Ruffle's web build (the Flash emulator the Flash plugin runs) with
# npm into the user's cache folder, outside the source tree. Safe to run
# again: a complete copy is kept.
set -euo pipefail

version=0.6.0
# The package the player was tested with; any other is refused.
sha256=f434cc95704c2cd594c8e0f06ae2dffa808b434da6723632c46b0e6a905c2a40
cache="${XDG_CACHE_HOME:-$HOME/.cache}/lectern"
target="$cache/ruffle-$version"
if [ -f "$target/ruffle.js" ]; then
  exit 0
fi

if ! command -v npm >/dev/null 2>&1; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends npm
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "@ruffle-rs/ruffle@$version" >/dev/null)
package="$work/ruffle-rs-ruffle-$version.tgz"
if ! echo "$sha256  $package" | sha256sum --check --status; then
  echo "fetch-ruffle: the Ruffle package does not match its checksum" >&2
  exit 1
fi
mkdir -p "$work/unpacked"
tar -xzf "$package" -C "$work/unpacked"
mkdir -p "$cache"
rm -rf "$target"
mv "$work/unpacked/package" "$target"
