#!/usr/bin/env bash
# A tap shorter than a frame still acts: in play under Xvfb, P pressed and
# released within a few milliseconds pauses the game, and again goes on; the
# recorded session replays with the same presses.
#   run_key_tap_test.sh ORV ORV_SIM DATA_DIR
set -uo pipefail
ORV="$1"
SIM="$2"
DATA="$3"
SKIP=77

fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
require_tools Xvfb xdotool xdpyinfo timeout
for p in "$ORV" "$SIM"; do [ -x "$p" ] || fail "no program at $p"; done
SIM="$(realpath "$SIM")"

WORK="$(mktemp -d /tmp/orv-key-tap-XXXXXX)" || fail "no temporary directory"
export XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" SDL_AUDIODRIVER=dummy
ORV_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null && wait "$ORV_PID" 2>/dev/null
  for k in Escape Return p; do xdotool keyup "$k" 2>/dev/null; done
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb 191 240 1024x768x24

# tap KEY: down and up again a few milliseconds later, well inside one frame.
tap() { xdotool keydown "$1" && sleep 0.003 && xdotool keyup "$1"; }

copy_data "$DATA" "$WORK/play"
(cd "$WORK/play" && exec "$ORV" --windowed --record "$WORK/tap.orvrec" --trace "$WORK/tap.trace") >"$WORK/orv.log" 2>&1 &
ORV_PID=$!
WIN="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
[ -n "$WIN" ] || fail "no game window within 20 s: $(cat "$WORK/orv.log")"
xdotool windowfocus "$WIN" 2>/dev/null
sleep 4 # past the title splash
xdotool keydown Return && sleep 0.2 && xdotool keyup Return
sleep 2 # the lives screen, then play
tap p
sleep 1
tap p
sleep 0.5
escape_ends "$ORV_PID" "$WIN" 10
ORV_PID=""

grep -q '"mode":1' "$WORK/tap.trace" || fail "the session never played"
ON="$(grep -c '"kind":"pause","detail":"on"' "$WORK/tap.trace")"
OFF="$(grep -c '"kind":"pause","detail":"off"' "$WORK/tap.trace")"
[ "$ON" -eq 1 ] && [ "$OFF" -eq 1 ] || fail "two taps of P gave $ON pauses and $OFF resumes"
echo "P tapped: paused and resumed"

copy_data "$DATA" "$WORK/replay"
"$SIM" --replay "$WORK/tap.orvrec" --data "$WORK/replay" --trace "$WORK/replay.trace" 2>"$WORK/sim.log" ||
  fail "orv-sim --replay failed: $(cat "$WORK/sim.log")"
cmp -s "$WORK/tap.trace" "$WORK/replay.trace" || fail "the replay gave another trace"
echo "replayed alike"
echo "PASS"
