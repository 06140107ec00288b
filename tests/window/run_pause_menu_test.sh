#!/usr/bin/env bash
# The pause menu in the real program under Xvfb, with SDL's disk audio driver
# standing in for the sound card: the first start writes the commented
# settings file; P shows the menu (screenshot); the music turned down to 0 is
# heard going quiet; Jump bound to J; after Resume J jumps; the settings file
# holds both changes and its comments.
#   run_pause_menu_test.sh ORV DATA_DIR SHOTS_DIR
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
mkdir -p "$SHOTS"

WORK="$(mktemp -d /tmp/orv-pause-menu-XXXXXX)" || fail "no temporary directory"
CONF="$WORK/config/orv/orv.conf"
SOUND="$WORK/sound.raw"
export XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SOUND" SDL_DISKAUDIODELAY=0
ORV_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null && wait "$ORV_PID" 2>/dev/null
  cp "$WORK/trace" "$SHOTS/trace.jsonl" 2>/dev/null # kept to look at
  for k in Escape Return p j Down Up Left BackSpace; do xdotool keyup "$k" 2>/dev/null; done
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb 145 149 1024x768x24

# press KEY...: each key down and up, a little apart, as a player types.
press() {
  for k in "$@"; do
    xdotool keydown "$k" && sleep 0.05 && xdotool keyup "$k" && sleep 0.15
  done
}
# loudness FROM TO: the RMS of the 16-bit samples the game sent to the disk
# driver between two byte offsets of its file.
loudness() {
  python3 - "$SOUND" "$1" "$2" <<'EOF'
import array, math, sys
path, start, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(path, "rb") as f:
    f.seek(start - start % 4)
    data = f.read(max(0, end - start) // 4 * 4)
samples = array.array("h", data)
print(int(math.sqrt(sum(s * s for s in samples) / len(samples))) if samples else 0)
EOF
}
offset() { stat -c %s "$SOUND"; }

copy_data "$DATA" "$WORK/play"
(cd "$WORK/play" && exec "$ORV" --windowed --trace "$WORK/trace") >"$WORK/orv.log" 2>&1 &
ORV_PID=$!
WIN="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
[ -n "$WIN" ] || fail "no game window within 20 s: $(cat "$WORK/orv.log")"
grep -q '^# ' "$CONF" && grep -qx 'jump = Space' "$CONF" || fail "the first start wrote no commented settings file"
xdotool windowfocus "$WIN" 2>/dev/null
sleep 4 # past the title splash
xdotool keydown Return && sleep 0.2 && xdotool keyup Return
sleep 3 # the level starts, its music playing

press p
sleep 0.5
xwd -id "$WIN" -silent >"$SHOTS/pause-menu.xwd" && python3 "$XWD" png "$SHOTS/pause-menu.xwd" "$SHOTS/pause-menu.png"
echo "screenshot: $SHOTS/pause-menu.png"
[ "$(python3 "$XWD" count "$SHOTS/pause-menu.xwd" ffe080)" -gt 100 ] || fail "no highlighted row on the screen"

press Down Return # Options, the music volume highlighted
A="$(offset)"; sleep 1.5; B="$(offset)"
press Left Left Left Left Left Left Left Left Left Left Left Left # a few more than 10: it stops at 0
sleep 1.5 # the last effect has died away
C="$(offset)"; sleep 1.5; D="$(offset)"
LOUD="$(loudness "$A" "$B")" QUIET="$(loudness "$C" "$D")"
echo "music at 10: RMS $LOUD; at 0: RMS $QUIET"
[ "$LOUD" -gt 200 ] || fail "no music heard before the change (RMS $LOUD)"
[ "$QUIET" -lt $((LOUD / 20)) ] || fail "the music did not go quiet (RMS $LOUD, then $QUIET)"

press BackSpace Down Return Down Down Return j # Controls, Jump: J
press BackSpace Up Up Return                     # Resume
sleep 0.5
JUMPS="$(grep -c '"name":"Jump"' "$WORK/trace")"
press space
sleep 0.5
[ "$(grep -c '"name":"Jump"' "$WORK/trace")" -eq "$JUMPS" ] || fail "SPACE still jumps"
press j
sleep 0.5
[ "$(grep -c '"name":"Jump"' "$WORK/trace")" -gt "$JUMPS" ] || fail "J does not jump"
escape_ends "$ORV_PID" "$WIN" 10
ORV_PID=""

grep -qx 'jump = J' "$CONF" || fail "the settings file does not hold jump = J: $(cat "$CONF")"
grep -qx 'music_volume = 0' "$CONF" || fail "the settings file does not hold music_volume = 0: $(cat "$CONF")"
grep -q '^# ' "$CONF" || fail "the settings file lost its comments"
echo "PASS"
