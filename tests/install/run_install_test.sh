#!/usr/bin/env bash
# cmake --install into a scratch prefix: what goes where, the desktop entry and
# the AppStream metadata through their validators, the manual pages through
# groff; then the installed programs started from an empty folder: they make
# the user's data folder from the installed data (read-only here), edits are
# saved there, and a folder that cannot be made is one line and a failure.
# Last, orv itself from the desktop entry's command under Xvfb.
#   run_install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD="$1"
SOURCE="$2"
SKIP=77
APP=io.github.orv.Orv

fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
require_tools desktop-file-validate appstreamcli groff cmp od

T="$(mktemp -d /tmp/orv-install-XXXXXX)"
ORV_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null
  stop_xvfb
  chmod -R u+w "$T" 2>/dev/null
  rm -rf "$T"
}
trap cleanup EXIT
P="$T/prefix"

# --- the layout -------------------------------------------------------------------
cmake --install "$BUILD" --prefix "$P" >"$T/install.log" 2>&1 || { cat "$T/install.log"; fail "cmake --install"; }
[ "$(ls "$P/bin" 2>&1 | tr '\n' ' ')" = "orv orv-level orv-sim " ] \
  || { cat "$T/install.log"; fail "bin/ holds: $(ls "$P/bin" 2>&1)"; }
for f in share/applications/$APP.desktop share/metainfo/$APP.metainfo.xml \
         share/man/man6/orv.6 share/man/man6/orv-sim.6 share/man/man1/orv-level.1 \
         share/doc/orv/LICENSE share/doc/orv/CREDITS; do
  [ -f "$P/$f" ] || fail "not installed: $f"
done
# The whole data folder, whatever it holds.
diff <(cd "$SOURCE/data" && find . -type f ! -name '.*' | sort) <(cd "$P/share/orv" && find . -type f | sort) \
  || fail "share/orv differs from data/"
# Each icon is a PNG of its size.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for n in 32 64 128 256; do
  icon="$P/share/icons/hicolor/${n}x$n/apps/$APP.png"
  [ -f "$icon" ] || fail "no ${n}px icon"
  [ "$(png_size "$icon")" = "${n}x$n" ] || fail "the ${n}px icon is $(png_size "$icon")"
done

# --- validators ---------------------------------------------------------------------
desktop-file-validate "$P/share/applications/$APP.desktop" || fail "desktop-file-validate"
# validate-tree: the metadata as "validate" checks it, and the desktop entry it launches installed.
appstreamcli validate-tree --no-net "$P" || fail "appstreamcli validate-tree"
for page in "$P"/share/man/man*/*; do
  out="$(groff -man -z -ww "$page" 2>&1)"
  [ -z "$out" ] || fail "groff warns on $(basename "$page"): $out"
done
echo "layout, desktop entry, metadata and manual pages: ok"

# --- the installed orv-sim from an empty folder ----------------------------------------
chmod -R a-w "$P/share/orv" # as a system install leaves them
mkdir -p "$T/empty" "$T/home"
cd "$T/empty" || fail "no scratch folder"
sim() { HOME="$T/home" XDG_DATA_HOME="$T/xdg" "$P/bin/orv-sim" "$@"; }
USER_DATA="$T/xdg/orv"

printf '0 key down 13\n1 key up 13\n' >"$T/newgame.txt"
sim --passes 30 --input "$T/newgame.txt" --trace "$T/play.jsonl" || fail "orv-sim from an empty folder"
grep -q '"kind":"level","detail":{"file":"[^"]*Level1.zlv","loaded":true}' "$T/play.jsonl" \
  || fail "no level loaded from the user's data folder"
[ -z "$(ls -A "$T/empty")" ] || fail "orv-sim wrote into the folder it started in: $(ls -A "$T/empty")"
diff -r "$P/share/orv" "$USER_DATA" >/dev/null || fail "the user's data folder is not a copy of the installed data"
[ -z "$(find "$USER_DATA" ! -perm -u+w)" ] || fail "read-only copies: $(find "$USER_DATA" ! -perm -u+w)"
[ -z "$(ls -A "$T/xdg" | grep -v '^orv$')" ] || fail "left beside the user's folder: $(ls -A "$T/xdg")"
echo "first start: the user's data folder made from the installed data"

# The editor saves into the user's folder; the installed level stays as it is.
printf '2 ui click btnEdit\n3 ui click Button1\n' >"$T/edit.txt"
sim --editor --passes 6 --input "$T/edit.txt" --trace "$T/edit.jsonl" || fail "orv-sim --editor"
grep -q '"op":"saved"' "$T/edit.jsonl" || fail "the editor did not save"
cmp -s "$USER_DATA/Levels/Level1.zlv" "$P/share/orv/Levels/Level1.zlv" && fail "the save did not reach the user's level"
[ "$(($(stat -c %s "$P/share/orv/Levels/Level1.zlv") - $(stat -c %s "$USER_DATA/Levels/Level1.zlv")))" -eq 72 ] \
  || fail "the user's level is not one object shorter"
cp "$USER_DATA/Levels/Level1.zlv" "$T/edited.zlv"
sim --passes 2 || fail "second start"
cmp -s "$USER_DATA/Levels/Level1.zlv" "$T/edited.zlv" || fail "a later start changed the user's level"
echo "editor: saves to the user's folder, kept on later starts"

# A data folder that cannot be made: one line, a non-zero exit, nothing used.
: >"$T/file"
out="$(HOME="$T/home" XDG_DATA_HOME="$T/file" "$P/bin/orv-sim" --passes 2 2>&1)"
code=$?
[ "$code" -ne 0 ] || fail "orv-sim succeeded without a data folder"
[ "$(printf '%s\n' "$out" | grep -c .)" -eq 1 ] || fail "not one line: $out"
case "$out" in *"cannot set up the data folder $T/file/orv"*) ;; *) fail "unclear message: $out" ;; esac
out="$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= HOME="$T/home" XDG_DATA_HOME="$T/file" \
  timeout 20 "$P/bin/orv" 2>&1)"
code=$?
[ "$code" -ne 0 ] && [ "$code" -ne 124 ] || fail "orv without a data folder exited with $code"
[ "$(printf '%s\n' "$out" | grep -c .)" -eq 1 ] || fail "orv: not one line: $out"
echo "no data folder: \"$out\""

# --- orv from the desktop entry's command, under Xvfb ------------------------------------
require_tools Xvfb xdotool xdpyinfo timeout
EXEC="$(sed -n 's/^Exec=//p' "$P/share/applications/$APP.desktop" | head -1)"
[ "$EXEC" = "orv" ] || fail "the desktop entry runs \"$EXEC\""
start_xvfb 90 140 1024x768x24
mkdir -p "$T/empty2"
cd "$T/empty2" || fail "no scratch folder"
PATH="$P/bin:$PATH" HOME="$T/home" XDG_DATA_HOME="$T/xdg2" SDL_AUDIODRIVER=dummy $EXEC &
ORV_PID=$!
WIN="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
[ -n "$WIN" ] || fail "no visible window named Orv within 20 s"
diff -r "$P/share/orv" "$T/xdg2/orv" >/dev/null || fail "orv did not make the user's data folder"
sleep 4 # past the title splash
escape_ends "$ORV_PID" "$WIN" 20
ORV_PID=""
echo "orv from the desktop entry: its window, the user's data folder, ESC ends it"
echo "PASS"
