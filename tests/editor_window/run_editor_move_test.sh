#!/usr/bin/env bash
# The editor on a real (virtual) display: Shift-drag a ground tile of Level 1
# with the mouse, then Ctrl+Z. The autosave, written after every change, shows
# what the editor holds: the level moved, then the level as its file has it.
# Screenshots of each step go to $ORV_SHOTS when it names a folder.
#   run_editor_move_test.sh ORV DATA_DIR
set -uo pipefail
ORV="$1"
DATA="$2"
SKIP=77
RECORD=72 # bytes per level object

fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
require_tools Xvfb xdotool xdpyinfo timeout cmp
[ -x "$ORV" ] || fail "no program at $ORV"
ORV="$(cd "$(dirname "$ORV")" && pwd)/$(basename "$ORV")"

WORK="$(mktemp -d /tmp/orv-editor-move-XXXXXX)" || fail "no temporary directory"
copy_data "$DATA" "$WORK"
LEVEL="$WORK/Levels/Level1.zlv"
SIZE="$(stat -c %s "$LEVEL")"

ORV_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null && wait "$ORV_PID" 2>/dev/null
  xdotool keyup shift ctrl Escape 2>/dev/null
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb 141 190 1280x800x24

shot() { [ -n "${ORV_SHOTS:-}" ] && command -v import >/dev/null && import -window root "$ORV_SHOTS/$1.png"; }

# The level's records as the newest autosave holds them: its last SIZE bytes.
records_of_autosave() {
  local file
  file="$(ls -t "$WORK"/state/orv/autosave/*.autosave 2>/dev/null | head -1)"
  [ -n "$file" ] && tail -c "$SIZE" "$file"
}

# Waits until the autosave's records do (same) or do not (differ) equal the level file.
wait_autosave() {
  for _ in $(seq 100); do
    if records_of_autosave >"$WORK/now" 2>/dev/null && [ -s "$WORK/now" ]; then
      if cmp -s "$WORK/now" "$LEVEL"; then [ "$1" = same ] && return 0; else [ "$1" = differ ] && return 0; fi
    fi
    sleep 0.1
  done
  return 1
}

cd "$WORK" || fail "cannot enter $WORK"
XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" SDL_AUDIODRIVER=dummy "$ORV" -editor >"$WORK/orv.log" 2>&1 &
ORV_PID=$!
VIEW="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
[ -n "$VIEW" ] || fail "no level view window within 20 s"
sleep 1
xdotool windowfocus "$VIEW" 2>/dev/null

# The ground tile at level (70, 410), grabbed in its middle, carried up and right.
xdotool mousemove --window "$VIEW" 87 427 && sleep 0.3
xdotool keydown shift && sleep 0.3
xdotool mousedown 1 && sleep 0.3
xdotool mousemove --window "$VIEW" 160 330 && sleep 0.3
xdotool mousemove --window "$VIEW" 230 257 && sleep 0.5
shot editor-move-dragging
xdotool mouseup 1 && sleep 0.3
xdotool keyup shift
wait_autosave differ || fail "no autosave of a moved level: $(cat "$WORK/orv.log")"
cmp -l "$WORK/now" "$LEVEL" | awk -v r=$RECORD '{ print int(($1 - 1) / r) }' | sort -u >"$WORK/moved"
[ "$(cat "$WORK/moved")" = "47" ] || fail "the drag changed records $(tr '\n' ' ' <"$WORK/moved"), not the tile's (47)"
echo "moved: record 47"
shot editor-moved

xdotool windowfocus "$VIEW" 2>/dev/null
# Keys are read once per pass: held long enough for one to see them.
xdotool keydown ctrl && sleep 0.2 && xdotool keydown z && sleep 0.3 && xdotool keyup z && xdotool keyup ctrl
wait_autosave same || fail "after Ctrl+Z the autosave does not hold the level as its file has it"
echo "undone: the level as its file has it"
shot editor-undone

kill -0 "$ORV_PID" 2>/dev/null || fail "orv ended early: $(cat "$WORK/orv.log")"
escape_ends "$ORV_PID" "$VIEW" 10
ORV_PID=""
echo "PASS"
