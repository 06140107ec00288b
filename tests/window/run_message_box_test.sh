#!/usr/bin/env bash
# The program's own message box on a real (virtual) display: started on a data
# folder without a level list, orv shows "Corrupt File" drawn in its window
# (ORV_MESSAGE_BOX=own, as when the system's box cannot be shown), says it on
# stderr too, waits, and ends once Return closes the box.
#   run_message_box_test.sh ORV SHOT_DIR
set -uo pipefail
ORV="$1"
SHOTS="$2"
SKIP=77
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
XWD="$HERE/../support/xwd.py"
CAPTION_COLOUR=27406E # the box's caption bar

fail() { echo "FAIL: $*"; exit 1; }

source "$HERE/../support/xvfb.sh"
require_tools Xvfb xdotool xdpyinfo xwd python3 timeout
[ -x "$ORV" ] || fail "no program at $ORV"
mkdir -p "$SHOTS" && SHOTS="$(cd "$SHOTS" && pwd)" || fail "cannot make $SHOTS"
WORK="$(mktemp -d /tmp/orv-msgbox-XXXXXX)" || fail "no temporary directory"
mkdir "$WORK/Levels" || fail "cannot make $WORK/Levels"
export XDG_CONFIG_HOME="$WORK/config" # never the real home's settings

ORV_PID=""
cleanup() {
  [ -n "$ORV_PID" ] && kill "$ORV_PID" 2>/dev/null && wait "$ORV_PID" 2>/dev/null
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb 241 290 1024x768x24

ORV_MESSAGE_BOX=own SDL_AUDIODRIVER=dummy "$ORV" --data "$WORK" 2>"$WORK/stderr" &
ORV_PID=$!
WIN="$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv$' 2>/dev/null | head -1)"
[ -n "$WIN" ] || fail "no visible window named Orv within 20 s"
sleep 2
kill -0 "$ORV_PID" 2>/dev/null || fail "orv did not wait for the box to be closed: $(cat "$WORK/stderr")"
xwd -id "$WIN" -silent >"$SHOTS/message-box.xwd" || fail "no screenshot"
python3 "$XWD" png "$SHOTS/message-box.xwd" "$SHOTS/message-box.png"
echo "screenshot: $SHOTS/message-box.png"
CAPTION="$(python3 "$XWD" count "$SHOTS/message-box.xwd" "$CAPTION_COLOUR")"
[ "$CAPTION" -gt 2000 ] || fail "no message box in the window ($CAPTION caption pixels)"
grep -qF 'Corrupt File: File "Levels\Levels.Cfg" is Corrupt' "$WORK/stderr" ||
  fail "the message is not on stderr: $(cat "$WORK/stderr")"

xdotool windowfocus "$WIN" key Return
for _ in $(seq 100); do
  kill -0 "$ORV_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$ORV_PID" 2>/dev/null && fail "orv still runs 10 s after Return closed the box"
wait "$ORV_PID"
CODE=$?
ORV_PID=""
[ "$CODE" -eq 0 ] || fail "orv exited with $CODE"
echo "Return closed the box; orv ended"
echo "PASS"
