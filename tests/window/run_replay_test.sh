#!/usr/bin/env bash
# Sessions played on a real (virtual) display, recorded, and replayed: Level 1
# played with the keys, and the editor used with the mouse (a pattern placed,
# Save), each recorded by "orv --record" with the live trace of "orv --trace";
# orv-sim --replay on a fresh copy of the data gives the same trace, and the
# same saved level; "orv --replay" in the real window gives it too; and a
# recording cut by kill -9 replays up to its last whole pass.
#   run_replay_test.sh ORV ORV_SIM DATA_DIR
set -uo pipefail
ORV="$1"
SIM="$2"
DATA="$3"
SKIP=77

fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
require_tools Xvfb xdotool xdpyinfo timeout
for p in "$ORV" "$SIM"; do [ -x "$p" ] || fail "no program at $p"; done
ORV="$(realpath "$ORV")"
SIM="$(realpath "$SIM")"

WORK="$(mktemp -d /tmp/orv-replay-XXXXXX)" || fail "no temporary directory"
export XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" SDL_AUDIODRIVER=dummy

ORV_PID=""
OTHER_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null && wait "$ORV_PID" 2>/dev/null
  [ -n "$OTHER_PID" ] && kill "$OTHER_PID" 2>/dev/null && wait "$OTHER_PID" 2>/dev/null
  for k in Escape Right space; do xdotool keyup "$k" 2>/dev/null; done
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

# start_orv NAME ARG...: orv in $WORK/NAME, its window found as $WIN.
start_orv() {
  local dir="$WORK/$1"
  shift
  (cd "$dir" && exec "$ORV" "$@") >"$WORK/orv.log" 2>&1 &
  ORV_PID=$!
  WIN="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
  [ -n "$WIN" ] || fail "no game window within 20 s: $(cat "$WORK/orv.log")"
  sleep 1
}

# replay_matches NAME: orv-sim replays NAME.orvrec on a fresh copy of the data
# and writes the live trace NAME.trace again.
replay_matches() {
  copy_data "$DATA" "$WORK/$1-replay"
  "$SIM" --replay "$WORK/$1.orvrec" --data "$WORK/$1-replay" --trace "$WORK/$1-replay.trace" 2>"$WORK/sim.log" ||
    fail "orv-sim --replay $1 failed: $(cat "$WORK/sim.log")"
  cmp -s "$WORK/$1.trace" "$WORK/$1-replay.trace" ||
    fail "the replay of $1 gave another trace: $(diff <(cat "$WORK/$1.trace") <(cat "$WORK/$1-replay.trace") | head -4)"
  echo "$1: $(wc -l <"$WORK/$1.trace") passes, $(stat -c %s "$WORK/$1.orvrec") bytes recorded, replayed alike"
}

start_xvfb 141 190 1280x800x24

# press KEY: held a moment, since the keys are read once per pass.
press() { xdotool keydown "$1" && sleep 0.2 && xdotool keyup "$1"; }

# Level 1: past the title's three-second splash a new game, run right, jump,
# run on, then ESC.
copy_data "$DATA" "$WORK/play"
start_orv play --windowed --record "$WORK/play.orvrec" --trace "$WORK/play.trace"
xdotool windowfocus "$WIN" 2>/dev/null
sleep 3
press Return && sleep 1.5
xdotool keydown Right && sleep 1
press space && sleep 0.7
xdotool keydown space && sleep 0.5 && xdotool keyup space && sleep 1
xdotool keyup Right && sleep 0.5
escape_ends "$ORV_PID" "$WIN" 10
ORV_PID=""
grep -q '"mode":1' "$WORK/play.trace" || fail "the live session never played"
replay_matches play

# The same recording in the real window, at its pace: the same trace again.
copy_data "$DATA" "$WORK/window"
start_orv window --replay "$WORK/play.orvrec" --trace "$WORK/window.trace"
for _ in $(seq 300); do kill -0 "$ORV_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ORV_PID" 2>/dev/null && fail "orv --replay still runs after 30 s"
wait "$ORV_PID" || fail "orv --replay failed: $(cat "$WORK/orv.log")"
ORV_PID=""
cmp -s "$WORK/play.trace" "$WORK/window.trace" || fail "orv --replay gave another trace"
cmp -s "$DATA/Levels/Level1.zlv" "$WORK/window/Levels/Level1.zlv" || fail "orv --replay changed the data folder"
echo "orv --replay: the same trace in the real window"

# The other way round: a scripted orv-sim run recorded, shown by orv --replay
# in the real window, gives the trace orv-sim wrote.
copy_data "$DATA" "$WORK/scripted"
printf '0 key down 13\n2 key up 13\n200 key down 39\n260 key down 32\n264 key up 32\n300 key up 39\n' >"$WORK/scripted.txt"
"$SIM" --data "$WORK/scripted" --passes 360 --input "$WORK/scripted.txt" --record "$WORK/scripted.orvrec" \
  --trace "$WORK/scripted.trace" 2>"$WORK/sim.log" || fail "orv-sim --record failed: $(cat "$WORK/sim.log")"
copy_data "$DATA" "$WORK/scripted-window"
start_orv scripted-window --replay "$WORK/scripted.orvrec" --trace "$WORK/scripted-window.trace"
for _ in $(seq 300); do kill -0 "$ORV_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ORV_PID" 2>/dev/null && fail "orv --replay of orv-sim's recording still runs after 30 s"
wait "$ORV_PID" || fail "orv --replay of orv-sim's recording failed: $(cat "$WORK/orv.log")"
ORV_PID=""
cmp -s "$WORK/scripted.trace" "$WORK/scripted-window.trace" || fail "orv --replay of orv-sim's recording went another way"
echo "orv-sim --record: the same trace in the real window"

# Deaf to the live desktop: the same recording again, while a second program
# on the display (another orv, in a window of its own) opens, takes the focus
# and is clicked and typed at; the replay still gives the live trace.
copy_data "$DATA" "$WORK/deaf"
copy_data "$DATA" "$WORK/other"
start_orv deaf --replay "$WORK/play.orvrec" --trace "$WORK/deaf.trace"
DEAF_PID=$ORV_PID
sleep 1.5
(cd "$WORK/other" && exec "$ORV" -editor --windowed) >"$WORK/other.log" 2>&1 &
OTHER_PID=$!
OTHER="$(timeout 20 xdotool search --sync --onlyvisible --name '^Selector$' 2>/dev/null | head -1)"
if [ -n "$OTHER" ]; then
  xdotool windowfocus "$OTHER" 2>/dev/null
  xdotool mousemove --window "$OTHER" 60 440 click 1 2>/dev/null
  xdotool windowfocus "$WIN" 2>/dev/null && sleep 0.5 && xdotool windowfocus "$OTHER" 2>/dev/null
fi
for _ in $(seq 300); do kill -0 "$DEAF_PID" 2>/dev/null || break; sleep 0.1; done
kill "$OTHER_PID" 2>/dev/null
wait "$OTHER_PID" 2>/dev/null
[ -n "$OTHER" ] || fail "the second program showed no window: $(cat "$WORK/other.log")"
kill -0 "$DEAF_PID" 2>/dev/null && fail "orv --replay beside another program still runs after 30 s"
wait "$DEAF_PID" || fail "orv --replay beside another program failed: $(cat "$WORK/orv.log")"
ORV_PID=""
cmp -s "$WORK/play.trace" "$WORK/deaf.trace" ||
  fail "orv --replay beside another program went another way: $(cat "$WORK/orv.log" | tail -2)"
echo "orv --replay: the same trace with another program taking the focus"

# The editor: choose a pattern, place it, Save, ESC.
copy_data "$DATA" "$WORK/edit"
(cd "$WORK/edit" && exec "$ORV" -editor --record "$WORK/edit.orvrec" --trace "$WORK/edit.trace") >"$WORK/orv.log" 2>&1 &
ORV_PID=$!
TOOL="$(timeout 20 xdotool search --sync --onlyvisible --name '^Selector$' 2>/dev/null | head -1)"
VIEW="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
[ -n "$TOOL" ] && [ -n "$VIEW" ] || fail "no editor windows within 20 s"
sleep 1
xdotool mousemove --window "$TOOL" 60 440 && sleep 0.3 && xdotool click 1 && sleep 0.5
xdotool mousemove --window "$VIEW" 100 300 && sleep 0.5 && xdotool click 1 && sleep 0.5
xdotool mousemove --window "$TOOL" 150 29 && sleep 0.3 && xdotool click 1 && sleep 1
escape_ends "$ORV_PID" "$VIEW" 10
ORV_PID=""
cmp -s "$DATA/Levels/Level1.zlv" "$WORK/edit/Levels/Level1.zlv" && fail "the editor session saved nothing"
replay_matches edit
cmp -s "$WORK/edit/Levels/Level1.zlv" "$WORK/edit-replay/Levels/Level1.zlv" ||
  fail "the replay saved another level than the live session"
echo "edit: the replay saved the same level"

# Killed while recording: what was written replays.
copy_data "$DATA" "$WORK/killed"
start_orv killed --windowed --record "$WORK/killed.orvrec"
sleep 3 && press Return && sleep 1 && xdotool keydown Right && sleep 1
kill -9 "$ORV_PID"
wait "$ORV_PID" 2>/dev/null
ORV_PID=""
xdotool keyup Right
copy_data "$DATA" "$WORK/killed-replay"
"$SIM" --replay "$WORK/killed.orvrec" --data "$WORK/killed-replay" --trace "$WORK/killed.trace" 2>"$WORK/sim.log" ||
  fail "the killed session's recording does not replay: $(cat "$WORK/sim.log")"
[ "$(wc -l <"$WORK/killed.trace")" -gt 50 ] || fail "the killed session replayed only $(wc -l <"$WORK/killed.trace") passes"
echo "killed: $(wc -l <"$WORK/killed.trace") passes replayed $(cat "$WORK/sim.log")"
echo "PASS"
