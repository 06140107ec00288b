#!/usr/bin/env bash
# Window, full screen and crisp pixels on a real (virtual) display:
# --windowed --scale 2 opens a 1280 x 960 window whose every 2 x 2 block is one
# colour; F11 and Alt+Enter switch to full screen (scale 2 within black bars)
# and back, each switch written to the settings file; a plain --windowed opens
# at the largest whole scale that fits the desktop; --scale fit fills the
# screen's height.
#   run_scale_test.sh ORV DATA_DIR SHOT_DIR
set -uo pipefail
ORV="$1"
DATA="$2"
SHOTS="$3"
SKIP=77
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
XWD="$HERE/../support/xwd.py"

fail() { echo "FAIL: $*"; exit 1; }

source "$HERE/../support/xvfb.sh"
require_tools Xvfb xdotool xdpyinfo xwd python3 timeout
[ -x "$ORV" ] || fail "no program at $ORV"
ORV="$(cd "$(dirname "$ORV")" && pwd)/$(basename "$ORV")"
mkdir -p "$SHOTS" && SHOTS="$(cd "$SHOTS" && pwd)" || fail "cannot make $SHOTS"
export XDG_CONFIG_HOME="$SHOTS/config" # never the real home's settings
rm -rf "$XDG_CONFIG_HOME"
CONF="$XDG_CONFIG_HOME/orv/orv.conf"

ORV_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null && wait "$ORV_PID" 2>/dev/null
  xdotool keyup Escape 2>/dev/null
  stop_xvfb
}
trap cleanup EXIT
start_xvfb 191 240 1920x1080x24
cd "$DATA" || fail "no data directory $DATA"

# start_orv ARGS...: starts orv, sets ORV_PID and WIN, waits past the splash.
start_orv() {
  unset ORV_WINDOWED
  SDL_AUDIODRIVER=dummy "$ORV" "$@" &
  ORV_PID=$!
  WIN="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
  [ -n "$WIN" ] || fail "no visible window named Orv within 20 s"
  sleep 4 # past the title splash: menu frames
}

geometry() { xdotool getwindowgeometry "$WIN" | sed -n 's/.*Geometry: //p'; }

# expect_geometry WxH WHAT: waits a little for the window manager-less resize.
expect_geometry() {
  local g=""
  for _ in $(seq 100); do
    g="$(geometry)"
    [ "$g" = "$1" ] && { echo "$2: $g"; return 0; }
    sleep 0.1
  done
  fail "$2: window is $g, not $1"
}

expect_setting() {
  grep -qx "fullscreen = $1" "$CONF" 2>/dev/null || fail "settings file does not say fullscreen = $1: $(cat "$CONF" 2>&1)"
}

# shot NAME [WINDOW]: an xwd dump (of the window, or the whole screen) and its PNG.
shot() {
  if [ -n "${2:-}" ]; then xwd -id "$2" -silent >"$SHOTS/$1.xwd"; else xwd -root -silent >"$SHOTS/$1.xwd"; fi
  python3 "$XWD" png "$SHOTS/$1.xwd" "$SHOTS/$1.png"
  echo "screenshot: $SHOTS/$1.png"
}

# settled NAME WINDOW CHECK...: a shot (of WINDOW, or the screen for "") on
# which CHECK, run with the dump's path, holds; on a busy machine a shot may
# catch the window before its first frame at a new size, so it is taken again a
# few times.
settled() {
  local name="$1" win="$2"
  shift 2
  for _ in 1 2 3 4 5; do
    shot "$name" $win
    "$@" "$SHOTS/$name.xwd" && return 0
    sleep 1
  done
  return 1
}
# Every 2 x 2 block one colour.
sharp() { python3 "$XWD" blocks "$1" 2; }
# Sharp at scale 2 inside black bars on a 1920 x 1080 screen.
barred() { sharp "$1" && [ "$(python3 "$XWD" colours "$1" 0 0 320 1080)" = 1 ]; }
# Fitted to 1440 x 1080 between black bars.
fitted() {
  [ "$(python3 "$XWD" colours "$1" 0 0 240 1080)" = 1 ] && [ "$(python3 "$XWD" colours "$1" 240 0 4 1080)" -gt 1 ]
}

# --- a window at scale 2: sharp 2 x 2 pixels ------------------------------------
start_orv --windowed --scale 2
expect_geometry 1280x960 "--windowed --scale 2"
settled scale2-window "$WIN" sharp || fail "the window's pixels are not 2 x 2 blocks"

# --- F11: full screen, the frame at scale 2 inside black bars, and back ------------
xdotool windowfocus "$WIN" key F11
expect_geometry 1920x1080 "F11"
expect_setting true
settled scale2-fullscreen "" barred || fail "full screen is not 2 x 2 blocks inside black bars"
xdotool windowfocus "$WIN" key F11
expect_geometry 1280x960 "F11 again"
expect_setting false
xdotool windowfocus "$WIN" key alt+Return
expect_geometry 1920x1080 "Alt+Enter"
expect_setting true
kill -0 "$ORV_PID" 2>/dev/null || fail "orv ended while switching"
escape_ends "$ORV_PID" "$WIN" 20
ORV_PID=""

# --- the settings file's choice holds at the next start; the options override it ---
start_orv
expect_geometry 1920x1080 "full screen as remembered"
escape_ends "$ORV_PID" "$WIN" 20
ORV_PID=""
start_orv --windowed
expect_geometry 1280x960 "--windowed: the largest whole scale that fits 1920 x 1080"
escape_ends "$ORV_PID" "$WIN" 20
ORV_PID=""

# --- fit: as large as the screen allows, smoothly ---------------------------------
start_orv --fullscreen --scale fit
expect_geometry 1920x1080 "--scale fit"
settled fit-fullscreen "" fitted || fail "the fitted frame does not lie at x 240 between black bars"
escape_ends "$ORV_PID" "$WIN" 20
ORV_PID=""
echo "PASS"
