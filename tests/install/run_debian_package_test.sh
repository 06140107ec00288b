#!/usr/bin/env bash
# The Debian package: built with cpack from a build of the three programs only
# (-DORV_DEBIAN=ON -DORV_BUILD_TESTS=OFF), checked with lintian --pedantic (no
# error, no warning), the AppStream metadata with appstream-util's strict
# check, then installed with apt-get, the installed orv-sim started from an
# empty folder with a fresh XDG_DATA_HOME, and the package purged again: the
# machine's packages are as they were before, and nothing of it is left.
#   run_debian_package_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
SOURCE="$1"
BUILD="$2"
SKIP=77

fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
require_tools cpack dpkg-buildflags dpkg-shlibdeps lintian appstream-util apt-get

appstream-util validate --nonet "$SOURCE/dist/io.github.orv.Orv.metainfo.xml" || fail "appstream-util validate"

# --- build --------------------------------------------------------------------------------
cmake -S "$SOURCE" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON -DORV_DEBIAN=ON \
  -DORV_BUILD_TESTS=OFF >/dev/null || fail "configure"
cmake --build "$BUILD" -j"$(nproc)" >/dev/null || fail "build"
rm -f "$BUILD"/orv_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null) || fail "cpack"
DEBS=("$BUILD"/orv_*_"$(dpkg --print-architecture)".deb)
[ ${#DEBS[@]} -eq 1 ] && [ -f "${DEBS[0]}" ] || fail "no single orv_VERSION_ARCH.deb in $BUILD"
DEB="${DEBS[0]}"
echo "built $(basename "$DEB")"

# --- lintian ------------------------------------------------------------------------------
# Every info line left is explained in the README ("Debian package").
lintian --pedantic --display-info --fail-on error,warning "$DEB" 2>/dev/null || fail "lintian reports errors or warnings"
echo "lintian: no error, no warning"

# --- install, start, remove ---------------------------------------------------------------
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "SKIP: installing the package needs root or sudo without a password"; exit "$SKIP"; }
  SUDO="sudo -n"
fi
if dpkg-query -W -f='${Status}' orv 2>/dev/null | grep -q "install ok installed"; then
  echo "SKIP: a package named orv is installed already; this test leaves it alone"
  exit "$SKIP"
fi
T="$(mktemp -d /tmp/orv-deb-XXXXXX)"
chmod 755 "$T" # apt's sandbox user reads the package from here
packages() { dpkg-query -W -f='${Package} ${Version} ${Status}\n' | sort; }
packages >"$T/before.txt"
INSTALLED=""
cleanup() {
  [ -n "$INSTALLED" ] && $SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orv >/dev/null 2>&1
  rm -rf "$T"
}
trap cleanup EXIT

cp "$DEB" "$T/"
INSTALLED=1
(cd "$T" && $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "./$(basename "$DEB")" >"$T/apt.log" 2>&1) || { cat "$T/apt.log"; fail "apt-get install"; }
for f in /usr/games/orv /usr/games/orv-sim /usr/games/orv-level /usr/share/games/orv/Levels/Level1.zlv \
         /usr/share/doc/orv/copyright /usr/share/doc/orv/changelog.gz /usr/share/man/man6/orv.6.gz; do
  [ -f "$f" ] || fail "not installed: $f"
done

mkdir -p "$T/empty" "$T/home"
printf '0 key down 13\n1 key up 13\n' >"$T/newgame.txt"
(cd "$T/empty" && HOME="$T/home" XDG_DATA_HOME="$T/xdg" /usr/games/orv-sim --passes 30 --input "$T/newgame.txt" \
  --trace "$T/play.jsonl") || fail "the installed orv-sim from an empty folder"
grep -q '"kind":"level","detail":{"file":"[^"]*Level1.zlv","loaded":true}' "$T/play.jsonl" \
  || fail "no level loaded from the user's data folder"
diff -r /usr/share/games/orv "$T/xdg/orv" >/dev/null || fail "the user's data folder is not a copy of /usr/share/games/orv"
[ -z "$(ls -A "$T/empty")" ] || fail "orv-sim wrote into the folder it started in"
echo "installed: orv-sim made the user's data folder from /usr/share/games/orv and played"

$SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orv >/dev/null 2>&1 || fail "apt-get purge"
INSTALLED=""
packages >"$T/after.txt"
diff "$T/before.txt" "$T/after.txt" || fail "the machine's packages changed"
for f in /usr/games/orv /usr/share/games/orv /usr/share/doc/orv /var/lib/dpkg/info/orv.list; do
  [ -e "$f" ] && fail "left behind: $f"
done
echo "removed: nothing left behind"
echo "PASS"
