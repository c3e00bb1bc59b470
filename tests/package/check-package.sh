#!/usr/bin/env bash
# Builds the Debian packages (the player, and the Flash plugin when it is
# built) from a finished build folder, checks them with lintian, unpacks them
# into a throw-away root and plays the installed demo from there, as a
# school's administrator would find it.
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "package check: $*" >&2; exit 1; }

cd "$build"
cpack -G DEB -B "$work/cpack" > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$(ls "$work"/cpack/lectern_*.deb)"
flash_deb="$(ls "$work"/cpack/lectern-flash_*.deb 2>/dev/null || true)"

for package in "$deb" $flash_deb; do
  if ! lintian --fail-on error,warning "$package" > "$work/lintian.log" 2>&1; then
    cat "$work/lintian.log"
    fail "lintian found problems in $(basename "$package")"
  fi
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
# The player's package alone: no web engine among what it needs.
if dpkg-deb -f "$deb" Depends | grep -q webengine; then
  fail "the player's package depends on the web engine"
fi
player="$root/usr/bin/lectern"
demo="$root/usr/share/lectern/demo"
[ -x "$player" ] || fail "no player in the package"
[ -f "$demo/interface.dat" ] || fail "no demo course in the package"
[ -f "$root/usr/lib/lectern/media/lectern_media.so" ] || fail "no multimedia plugin in the package"
if [ -f "$build/bin/lectern_flash.so" ]; then
  [ -n "$flash_deb" ] || fail "no Flash package though the plugin is built"
  dpkg-deb -x "$flash_deb" "$root"
  [ -f "$root/usr/lib/lectern/flash/lectern_flash.so" ] && [ -f "$root/usr/lib/lectern/flash/ruffle/ruffle.js" ] \
    || fail "the Flash plugin or Ruffle is missing from the Flash package"
fi

"$player" --version | grep -q '^lectern ' || fail "lectern --version"
"$root/usr/bin/lectern-pack" --version | grep -q '^lectern-pack ' || fail "lectern-pack --version"
desktop-file-validate "$root/usr/share/applications/org.lectern.Lectern.desktop"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/org.lectern.Lectern.metainfo.xml" > "$work/appstream.log" \
  || { cat "$work/appstream.log"; fail "appstream metadata"; }
for page in lectern lectern-pack; do
  man -l "$root/usr/share/man/man1/$page.1.gz" > /dev/null 2>&1 || fail "manual page $page"
done

# A user of its own, so that nothing of this machine's settings takes part.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export XDG_RUNTIME_DIR="$work/home" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
check="$("$player" --check "$demo")" || fail "the installed demo does not check clean: $check"
[[ "$check" == *" checked: 0 problems found" ]] || fail "the installed demo does not check clean: $check"

# Started from the menu: no course, so the chooser; Enter plays the demo.
printf '@key Enter\n@page %s\n' "$work/page.html" > "$work/script.txt"
(cd "$work" && "$player" --script "$work/script.txt") > "$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the chooser run"; }
grep -q 'Круговорот воды' "$work/page.html" || fail "the chooser did not play the installed demo"
echo "package check: $(basename "$deb") is clean, installs and plays"
