#!/usr/bin/env bash
# What the running program costs at rest: the real orv under Xvfb (a 1280 x 800
# screen), SECONDS_PER_MODE (default 20) seconds in each mode — the editor
# standing idle, the title menu, play with the player standing still — and for
# each the share of one core it took (user + system, all its threads), the
# passes that showed a frame (how many a second and how evenly spaced) and the
# game steps run a second (play runs one on every such pass: about 60).
#
#   bench/rest_cpu.sh [ORV]        ORV defaults to build/orv
#
# The editor and play are measured again on a level of BIG_OBJECTS (default
# 1,000,000) objects made by repeating Level 1 to the right (orv-level beside
# ORV builds it), in the same run, so that the two read as a ratio; 0 skips
# them. DISPLAYS ("FIRST LAST", default "150 199") is where Xvfb may start.
#
# A benchmark, run by hand (it is not part of ./test); it needs Xvfb, xdotool
# and xdpyinfo. Other work on the machine inflates the figures: run it on an
# otherwise idle machine. Goals: editor idle under 3% of a core, menu and play
# under 15%, frame intervals within 2 ms of their period, a game step on every
# pass of play.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORV="$(realpath "${1:-$ROOT/build/orv}")"
SECONDS_PER_MODE="${SECONDS_PER_MODE:-20}"
SKIP=77

fail() { echo "rest_cpu: $*" >&2; exit 1; }

source "$ROOT/tests/support/xvfb.sh"
require_tools Xvfb xdotool xdpyinfo python3
[ -x "$ORV" ] || fail "no program at $ORV (build it: cmake --build build --target orv)"

WORK="$(mktemp -d /tmp/orv-rest-XXXXXX)"
ORV_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null && wait "$ORV_PID" 2>/dev/null
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT
read -r DISPLAY_FIRST DISPLAY_LAST <<<"${DISPLAYS:-150 199}"
start_xvfb "$DISPLAY_FIRST" "$DISPLAY_LAST" 1280x800x24

# The program plays on a copy of the data, so an accidental save changes nothing.
mkdir -p "$WORK/data"
cp -r "$ROOT/data/Levels" "$WORK/data/Levels"
ln -s "$ROOT/data/Audio" "$WORK/data/Audio"

# The big level: Level 1's objects again and again (bench/big_level.py).
BIG_OBJECTS="${BIG_OBJECTS:-1000000}"
if [ "$BIG_OBJECTS" -gt 0 ]; then
  ORV_LEVEL="$(dirname "$ORV")/orv-level"
  [ -x "$ORV_LEVEL" ] || fail "no orv-level beside $ORV"
  mkdir -p "$WORK/big"
  cp -r "$WORK/data/Levels" "$WORK/big/Levels"
  ln -s "$ROOT/data/Audio" "$WORK/big/Audio"
  "$ORV_LEVEL" dump "$ROOT/data/Levels/Level1.zlv" | python3 "$ROOT/bench/big_level.py" "$BIG_OBJECTS" >"$WORK/big.txt"
  "$ORV_LEVEL" build "$WORK/big.txt" "$WORK/big/Levels/Level1.zlv" || fail "the big level could not be built"
fi

# Clock ticks of user and system time the process has taken so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure NAME SETTLE_SECONDS [ARG...]: starts orv with ARG, waits SETTLE
# seconds (and runs settle_action, if set), then measures for SECONDS_PER_MODE.
measure() {
  local name="$1" settle="$2"
  shift 2
  (cd "$WORK/${DATA:-data}" && ORV_FRAME_LOG=1 ORV_WINDOWED= SDL_AUDIODRIVER=dummy exec "$ORV" "$@" 2>"$WORK/$name.log") &
  ORV_PID=$!
  sleep "$settle"
  [ -n "${settle_action:-}" ] && { $settle_action; sleep 3; }
  kill -0 "$ORV_PID" 2>/dev/null || fail "$name: orv ended early: $(tail -3 "$WORK/$name.log")"
  local t0 c0 t1 c1
  t0="$(date +%s.%N)"
  c0="$(cpu_ticks "$ORV_PID")"
  local from; from="$(grep -c '^orv-frame' "$WORK/$name.log")"
  sleep "$SECONDS_PER_MODE"
  c1="$(cpu_ticks "$ORV_PID")"
  t1="$(date +%s.%N)"
  local to; to="$(grep -c '^orv-frame' "$WORK/$name.log")"
  kill "$ORV_PID" 2>/dev/null
  wait "$ORV_PID" 2>/dev/null
  ORV_PID=""
  python3 - "$name" "$WORK/$name.log" "$from" "$to" "$c0" "$c1" "$t0" "$t1" "$(getconf CLK_TCK)" <<'EOF'
import statistics, sys
name, log, first, last, c0, c1, t0, t1, hz = sys.argv[1:]
wall = float(t1) - float(t0)
cpu = (int(c1) - int(c0)) / int(hz) / wall * 100
# "orv-frame MS STEPS": when a pass that showed a frame began, and the game
# steps run so far.
frames = [l.split() for l in open(log) if l.startswith("orv-frame ")][int(first):int(last)]
times = [float(f[1]) for f in frames]
gaps = [b - a for a, b in zip(times, times[1:])]
line = f"{name:12s} cpu {cpu:5.1f}% of a core   frames {len(times) / wall:6.1f}/s"
if len(gaps) > 0:
    steps = int(frames[-1][2]) - int(frames[0][2])
    line += f"   steps {steps / (times[-1] - times[0]) * 1000:5.1f}/s"
if len(gaps) > 1:
    mean = statistics.mean(gaps)
    near = sum(abs(g - mean) <= 2 for g in gaps) / len(gaps) * 100
    line += (f"   interval mean {mean:6.2f} ms, sd {statistics.stdev(gaps):5.2f}, min {min(gaps):6.2f}, "
             f"max {max(gaps):7.2f}, within 2 ms of the mean {near:5.1f}%")
print(line)
EOF
}

echo "orv: $ORV, $SECONDS_PER_MODE s a mode, under Xvfb $DISPLAY (1280 x 800)"
settle_action="" measure editor-idle 5 -editor
settle_action="" measure menu 5
# Return held a moment: a tap could fall between two passes and go unseen.
start_game() { xdotool keydown Return; sleep 0.3; xdotool keyup Return; }
settle_action=start_game measure play-still 5
if [ "$BIG_OBJECTS" -gt 0 ]; then
  DATA=big settle_action="" measure editor-idle-big 10 -editor
  DATA=big settle_action=start_game measure play-still-big 10
fi
