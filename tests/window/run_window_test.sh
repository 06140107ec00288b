#!/usr/bin/env bash
# The real program on a real (virtual) display: without a display it says so in
# one line and fails; under Xvfb it shows its full-screen window, and a held ESC
# ends it with exit code 0.
#   run_window_test.sh ORV DATA_DIR [SCREENSHOT_DIR]
set -uo pipefail
ORV="$1"
DATA="$2"
SHOTS="${3:-}"
SKIP=77

fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
require_tools Xvfb xdotool xdpyinfo timeout
[ -x "$ORV" ] || fail "no program at $ORV"

# --- no display: one clear line, a non-zero exit --------------------------------
cd "$DATA" || fail "no data directory $DATA"
OUT="$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= timeout 20 "$ORV" 2>&1)"
CODE=$?
[ "$CODE" -ne 0 ] || fail "without a display orv exited with 0"
[ "$CODE" -ne 124 ] || fail "without a display orv did not end"
LINES="$(printf '%s\n' "$OUT" | grep -c .)"
[ "$LINES" -eq 1 ] || fail "without a display orv printed $LINES lines: $OUT"
echo "no display: exit $CODE, \"$OUT\""

# The defaults, never the real home's settings.
export XDG_CONFIG_HOME="$(mktemp -d /tmp/orv-window-config-XXXXXX)" || fail "no temporary directory"
ORV_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null
  xdotool keyup Escape 2>/dev/null
  stop_xvfb
  rm -rf "$XDG_CONFIG_HOME"
}
trap cleanup EXIT
start_xvfb 90 140 1024x768x24

# --- the game: its window shows, frames come, ESC ends it ---------------------------
unset ORV_WINDOWED
SDL_AUDIODRIVER=dummy "$ORV" &
ORV_PID=$!
WIN="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
[ -n "$WIN" ] || fail "no visible window named Orv within 20 s"
echo "window $WIN: $(xdotool getwindowgeometry "$WIN" | tr '\n' ' ')"
sleep 4 # past the title splash: the menu presents frames
kill -0 "$ORV_PID" 2>/dev/null || fail "orv ended before ESC"
if [ -n "$SHOTS" ]; then
  mkdir -p "$SHOTS"
  if command -v xwd >/dev/null; then
    xwd -root -silent > "$SHOTS/orv-window.xwd" && echo "screenshot: $SHOTS/orv-window.xwd"
  elif command -v import >/dev/null; then
    import -window root "$SHOTS/orv-window.png" && echo "screenshot: $SHOTS/orv-window.png"
  fi
fi
escape_ends "$ORV_PID" "$WIN" 20
ORV_PID=""
echo "ESC: exit 0"
echo "PASS"
