#!/usr/bin/env bash
# The editor on a real (virtual) display, used with the mouse: at rest it
# presents no frames, and hidden and shown again it paints its view; choose a pattern row in the Selector window, click in the
# level view (frames come again as the preview follows the mouse), press Save,
# and find one more 72-byte record in the level file on disk; once with the view
# at scale 1 and once at scale 2, where the click at the doubled position must
# place the same object. Then type into a field and end the program with ESC
# while the field is being edited.
#   run_editor_test.sh ORV DATA_DIR
set -uo pipefail
ORV="$1"
DATA="$2"
SKIP=77
RECORD=72 # bytes per level object

fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
XWD="$(dirname "${BASH_SOURCE[0]}")/../support/xwd.py"
require_tools Xvfb xdotool xdpyinfo xwd python3 timeout
[ -x "$ORV" ] || fail "no program at $ORV"
ORV="$(cd "$(dirname "$ORV")" && pwd)/$(basename "$ORV")"

WORK="$(mktemp -d /tmp/orv-editor-XXXXXX)" || fail "no temporary directory"
export XDG_CONFIG_HOME="$WORK/config" # never the real home's settings

ORV_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null && wait "$ORV_PID" 2>/dev/null
  xdotool keyup Escape 2>/dev/null
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

# Presented frames so far (ORV_FRAME_LOG writes one line for each).
frames() { grep -c '^orv-frame' "$WORK/orv.log"; }

# wheel_music Y: with the Music choice (at Y) just opened for the first time,
# the pointer straight onto its list and a wheel notch at once: the list
# scrolls (a notch back up then shows another picture), however soon after
# the opening click the notch comes; it ends at the list's top.
wheel_music() {
  xdotool mousemove --window "$TOOL" 90 $(($1 - 93)) && xdotool click 5 && sleep 0.5
  xwd -id "$TOOL" -silent >"$WORK/wheel-down.xwd" || fail "no screenshot"
  xdotool click 4 && sleep 0.5
  xwd -id "$TOOL" -silent >"$WORK/wheel-up.xwd" || fail "no screenshot"
  cmp -s "$WORK/wheel-down.xwd" "$WORK/wheel-up.xwd" &&
    fail "the first wheel notch after opening the Music choice did not scroll its list"
  echo "the Music list scrolled with the first notch"
}

# choose_music DIR: in the Levels panel, scrolled into sight at the tool
# window's foot, chooses the first level and opens its Music choice; the
# pointer then moves, with no click on the way, to the list's second file,
# which is lit, and the click there is what DIR's level list must hold.
choose_music() {
  local height y want
  height="$(xdotool getwindowgeometry "$TOOL" | sed -n 's/.*Geometry: [0-9]*x//p')"
  xdotool mousemove --window "$TOOL" 95 300 && sleep 0.2 && xdotool click --repeat 20 --delay 30 5 && sleep 0.5
  xdotool mousemove --window "$TOOL" 60 $((height - 206)) && sleep 0.3 && xdotool click 1 && sleep 0.5
  y=$((height - 56))
  xdotool mousemove --window "$TOOL" 127 $y && sleep 0.3 && xdotool click 1 && sleep 0.02
  wheel_music $y
  xdotool mousemove --window "$TOOL" 90 $((y - 106)) && sleep 0.3
  xdotool mousemove --window "$TOOL" 90 $((y - 93)) && sleep 0.5
  # The row under the pointer is lit (HeaderHovered) before any click.
  xwd -id "$TOOL" -silent >"$WORK/music.xwd" || fail "no screenshot"
  [ "$(python3 "$XWD" count "$WORK/music.xwd" cce4f7)" -gt 100 ] ||
    fail "the Music choice's row under the pointer is not lit: the pointer's place was not followed"
  xdotool click 1
  want="$(ls "$DATA/Audio" | LC_ALL=C sort | sed -n 2p)"
  for _ in $(seq 50); do
    grep -qa "^$want" "$1/Levels/Levels.Cfg" && echo "music chosen with the mouse: $want" && return 0
    sleep 0.1
  done
  fail "the Music choice did not take $want: $(tr '\r\n' '  ' <"$1/Levels/Levels.Cfg")"
}

# place_and_save GEOMETRY SCALE: on a desktop of GEOMETRY, where the level view
# opens at SCALE, places the chosen pattern at view (100, 300) and saves; the
# saved level's last record goes to $WORK/record-SCALE.
place_and_save() {
  local scale="$2" dir="$WORK/data-$2"
  copy_data "$DATA" "$dir"
  local level="$dir/Levels/Level1.zlv"
  local before after
  before="$(stat -c %s "$level")"
  start_xvfb 141 190 "$1x24"
  (cd "$dir" && XDG_STATE_HOME="$WORK/state" ORV_FRAME_LOG=1 SDL_AUDIODRIVER=dummy exec "$ORV" -editor) >"$WORK/orv.log" 2>&1 &
  ORV_PID=$!
  VIEW="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
  [ -n "$VIEW" ] || fail "no level view window within 20 s"
  TOOL="$(timeout 20 xdotool search --sync --onlyvisible --name '^Selector$' 2>/dev/null | head -1)"
  [ -n "$TOOL" ] || fail "no Selector window within 20 s"
  sleep 1
  local view
  view="$(xdotool getwindowgeometry "$VIEW" | sed -n 's/.*Geometry: //p')"
  echo "desktop $1: view $view, tool window $(xdotool getwindowgeometry "$TOOL" | sed -n 's/.*Geometry: //p')"
  [ "$view" = "$((640 * scale))x$((480 * scale))" ] || fail "the level view is $view, not at scale $scale"

  # At rest the view is the same picture: nothing is presented again.
  local rest moved
  rest="$(frames)"
  sleep 2
  [ "$(frames)" -eq "$rest" ] || fail "the editor at rest presented $(($(frames) - rest)) frames in 2 s"
  echo "at rest: no frames presented in 2 s"
  # Hidden and shown again at rest, the view shows its picture again without
  # any input.
  xdotool windowunmap --sync "$VIEW" && xdotool windowmap --sync "$VIEW" && sleep 1
  xwd -id "$VIEW" -silent >"$WORK/shown-again.xwd" || fail "no screenshot"
  [ "$(python3 "$XWD" colours "$WORK/shown-again.xwd" 0 0 $((640 * scale)) $((480 * scale)))" -gt 16 ] ||
    fail "the view shown again at rest is blank"
  echo "shown again at rest: the view is painted"

  # A row of the pattern grid ("Select Pattern", below the first three panels).
  xdotool mousemove --window "$TOOL" 60 440 && sleep 0.3 && xdotool click 1 && sleep 0.5
  # The preview follows the mouse for a few passes before the click places it.
  moved="$(frames)"
  xdotool mousemove --window "$VIEW" $((100 * scale)) $((300 * scale)) && sleep 0.5 && xdotool click 1 && sleep 0.5
  [ "$(frames)" -gt "$moved" ] || fail "the preview following the mouse presented no frame"
  # "Save", at the top of "File Functions".
  xdotool mousemove --window "$TOOL" 150 29 && sleep 0.3 && xdotool click 1

  after="$before"
  for _ in $(seq 100); do
    after="$(stat -c %s "$level")"
    [ "$after" -ne "$before" ] && break
    sleep 0.1
  done
  kill -0 "$ORV_PID" 2>/dev/null || fail "orv ended early: $(cat "$WORK/orv.log")"
  [ "$after" -eq $((before + RECORD)) ] || fail "level file went from $before to $after bytes, not one record more"
  echo "saved: $before -> $after bytes"
  tail -c "$RECORD" "$level" >"$WORK/record-$scale"
  [ "$scale" -ne 1 ] || choose_music "$dir"

  # While a field of the tool window is being edited, what is typed stays in
  # it, and ESC still reaches the game, which ends the program.
  xdotool mousemove --window "$TOOL" 80 265 && sleep 0.3 && xdotool click 1 && sleep 0.3 # "ID" in "Pattern Properties"
  xdotool type --delay 50 12 && sleep 0.3
  escape_ends "$ORV_PID" "$TOOL" 10
  ORV_PID=""
  stop_xvfb
}

place_and_save 1280x800 1
# Room for the view at twice the size beside the tool window: the click at the
# doubled position places the same object.
place_and_save 1920x1200 2
cmp "$WORK/record-1" "$WORK/record-2" || fail "the click at scale 2 placed another object than at scale 1"
echo "PASS"
