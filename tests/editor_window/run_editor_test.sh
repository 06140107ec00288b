#!/usr/bin/env bash
# The editor on a real (virtual) display, used with the mouse: at rest it
# presents no frames; choose a pattern row in the Selector window, click in the
# level view (frames come again as the preview follows the mouse), press Save,
# and find one more 72-byte record in the level file on disk; then type into a
# field and end the program with ESC while the field is being edited.
#   run_editor_test.sh ORV DATA_DIR
set -uo pipefail
ORV="$1"
DATA="$2"
SKIP=77
RECORD=72 # bytes per level object

fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
require_tools Xvfb xdotool xdpyinfo timeout
[ -x "$ORV" ] || fail "no program at $ORV"
ORV="$(cd "$(dirname "$ORV")" && pwd)/$(basename "$ORV")"

WORK="$(mktemp -d /tmp/orv-editor-XXXXXX)" || fail "no temporary directory"
mkdir "$WORK/Levels" && cp "$DATA"/Levels/* "$WORK/Levels/" && ln -s "$(cd "$DATA" && pwd)/Audio" "$WORK/Audio" ||
  fail "cannot copy $DATA"
LEVEL="$WORK/Levels/Level1.zlv"
BEFORE="$(stat -c %s "$LEVEL")"

ORV_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null && wait "$ORV_PID" 2>/dev/null
  xdotool keyup Escape 2>/dev/null
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb 141 190 1280x800x24

cd "$WORK" || fail "cannot enter $WORK"
XDG_STATE_HOME="$WORK/state" ORV_FRAME_LOG=1 SDL_AUDIODRIVER=dummy "$ORV" -editor >"$WORK/orv.log" 2>&1 &
ORV_PID=$!
VIEW="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
[ -n "$VIEW" ] || fail "no level view window within 20 s"
TOOL="$(timeout 20 xdotool search --sync --onlyvisible --name '^Selector$' 2>/dev/null | head -1)"
[ -n "$TOOL" ] || fail "no Selector window within 20 s"
echo "view: $(xdotool getwindowgeometry "$VIEW" | tr '\n' ' ')"
echo "tool window: $(xdotool getwindowgeometry "$TOOL" | tr '\n' ' ')"
sleep 1

# Presented frames so far (ORV_FRAME_LOG writes one line for each).
frames() { grep -c '^orv-frame' "$WORK/orv.log"; }
# At rest the view is the same picture: nothing is presented again.
REST="$(frames)"
sleep 2
[ "$(frames)" -eq "$REST" ] || fail "the editor at rest presented $(($(frames) - REST)) frames in 2 s"
echo "at rest: no frames presented in 2 s"

# A row of the pattern grid ("Select Pattern", below the first three panels).
xdotool mousemove --window "$TOOL" 60 440 && sleep 0.3 && xdotool click 1 && sleep 0.5
# The preview follows the mouse for a few passes before the click places it.
MOVED="$(frames)"
xdotool mousemove --window "$VIEW" 100 300 && sleep 0.5 && xdotool click 1 && sleep 0.5
[ "$(frames)" -gt "$MOVED" ] || fail "the preview following the mouse presented no frame"
# "Save", at the top of "File Functions".
xdotool mousemove --window "$TOOL" 150 29 && sleep 0.3 && xdotool click 1

AFTER="$BEFORE"
for _ in $(seq 100); do
  AFTER="$(stat -c %s "$LEVEL")"
  [ "$AFTER" -ne "$BEFORE" ] && break
  sleep 0.1
done
kill -0 "$ORV_PID" 2>/dev/null || fail "orv ended early: $(cat "$WORK/orv.log")"
[ "$AFTER" -eq $((BEFORE + RECORD)) ] || fail "level file went from $BEFORE to $AFTER bytes, not one record more"
echo "saved: $BEFORE -> $AFTER bytes"

# While a field of the tool window is being edited, what is typed stays in it,
# and ESC still reaches the game, which ends the program.
xdotool mousemove --window "$TOOL" 80 265 && sleep 0.3 && xdotool click 1 && sleep 0.3 # "ID" in "Pattern Properties"
xdotool type --delay 50 12 && sleep 0.3
escape_ends "$ORV_PID" "$TOOL" 10
ORV_PID=""
echo "PASS"
