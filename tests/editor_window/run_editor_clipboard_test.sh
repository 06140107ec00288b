#!/usr/bin/env bash
# Two editors on one real (virtual) display: a Ctrl-drag selects a stretch of
# Level 1 in the first, Ctrl+C copies it, Ctrl+V and a click paste it into
# the second through the X clipboard, and Ctrl+Z there takes the paste back.
# The autosaves, written after every change, show what each editor holds.
# Screenshots of each step go to $ORV_SHOTS when it names a folder.
#   run_editor_clipboard_test.sh ORV DATA_DIR
set -uo pipefail
ORV="$1"
DATA="$2"
RECORD=72 # bytes per level object

fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
XWD="$(dirname "${BASH_SOURCE[0]}")/../support/xwd.py"
require_tools Xvfb xdotool xdpyinfo xwd timeout cmp python3
[ -x "$ORV" ] || fail "no program at $ORV"
ORV="$(cd "$(dirname "$ORV")" && pwd)/$(basename "$ORV")"

WORK="$(mktemp -d /tmp/orv-editor-clipboard-XXXXXX)" || fail "no temporary directory"
copy_data "$DATA" "$WORK/a"
copy_data "$DATA" "$WORK/b"
# The second editor's level: the first object of Level 1 alone.
head -c $RECORD "$WORK/a/Levels/Level1.zlv" >"$WORK/b/Levels/Level1.zlv"

PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  xdotool keyup shift ctrl Escape 2>/dev/null
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb 135 139 1280x800x24

shot() {
  [ -n "${ORV_SHOTS:-}" ] || return 0
  xwd -root -silent >"$WORK/shot.xwd" && python3 "$XWD" png "$WORK/shot.xwd" "$ORV_SHOTS/$1.png"
}

# Starts the editor in folder $1: its process is added to PIDS, its level
# view's window id is left in VIEW.
start_editor() {
  (cd "$WORK/$1" && XDG_CONFIG_HOME="$WORK/$1/config" XDG_STATE_HOME="$WORK/$1/state" SDL_AUDIODRIVER=dummy \
    exec "$ORV" -editor >"$WORK/$1.log" 2>&1) &
  local pid=$! w
  PIDS+=($pid)
  timeout 20 xdotool search --all --sync --onlyvisible --pid $pid --name '^Orv$' >/dev/null 2>&1
  sleep 1
  # The program's windows share the title: the level view is the 640 x 480 one.
  for w in $(xdotool search --all --onlyvisible --pid $pid --name '^Orv$' 2>/dev/null); do
    xdotool getwindowgeometry "$w" | grep -q 'Geometry: 640x480' && VIEW="$w" && return 0
  done
  fail "no level view of editor $1 within 20 s: $(cat "$WORK/$1.log")"
}

# The newest autosave's level records of editor $1: its last $2 records.
autosave_records() {
  local file
  file="$(ls -t "$WORK/$1"/state/orv/autosave/*.autosave 2>/dev/null | head -1)"
  [ -n "$file" ] && tail -c $(($2 * RECORD)) "$file"
}

# Waits until editor $1's autosave ends in $2 records equal to file $3.
wait_autosave() {
  for _ in $(seq 100); do
    autosave_records "$1" "$(($(stat -c %s "$3") / RECORD))" >"$WORK/now" 2>/dev/null && cmp -s "$WORK/now" "$3" &&
      return 0
    sleep 0.1
  done
  return 1
}

# Ctrl with a key, each held long enough for a pass to see it.
ctrl_key() {
  xdotool windowfocus "$1" 2>/dev/null
  xdotool keydown ctrl && sleep 0.2 && xdotool keydown "$2" && sleep 0.3 && xdotool keyup "$2" && xdotool keyup ctrl
  sleep 0.3
}

start_editor a
VIEW_A="$VIEW"
start_editor b
VIEW_B="$VIEW"
xdotool windowmove "$VIEW_A" 0 0 && xdotool windowmove "$VIEW_B" 0 500 && sleep 1

# What a rectangle from view (5, 380) to (130, 475) touches in Level 1, as the
# editor selects: the records in list order, their Index left out.
python3 - "$WORK/a/Levels/Level1.zlv" >"$WORK/expected" <<'PY' || fail "cannot read Level 1"
import struct, sys
data = open(sys.argv[1], "rb").read()
for at in range(0, len(data) - 71, 72):
    x1, y1, x2, y2 = struct.unpack_from("<4d", data, at + 24)
    if min(x1, x2) <= 130 and max(x1, x2) >= 5 and min(y1, y2) <= 475 and max(y1, y2) >= 380:
        print(data[at + 4:at + 72].hex())
PY
COPIED="$(wc -l <"$WORK/expected")"
[ "$COPIED" -gt 1 ] || fail "the rectangle touches $COPIED objects of Level 1; the test needs more"

xdotool windowfocus "$VIEW_A" 2>/dev/null
xdotool mousemove --window "$VIEW_A" 5 380 && sleep 0.3
xdotool keydown ctrl && sleep 0.3
xdotool mousedown 1 && sleep 0.3
xdotool mousemove --window "$VIEW_A" 60 430 && sleep 0.3
xdotool mousemove --window "$VIEW_A" 130 475 && sleep 0.5
shot editor-clipboard-selecting
xdotool mouseup 1 && sleep 0.3
xdotool keyup ctrl && sleep 0.3
ctrl_key "$VIEW_A" c
shot editor-clipboard-copied

# Pasted in the second editor where the mouse is, then dropped by a click.
xdotool mousemove --window "$VIEW_B" 300 200 && sleep 0.3
ctrl_key "$VIEW_B" v
xdotool mousemove --window "$VIEW_B" 320 300 && sleep 0.5
shot editor-clipboard-pasting
xdotool click 1 && sleep 0.5
FILE_B="$WORK/b/Levels/Level1.zlv"
for _ in $(seq 100); do
  autosave_records b $((1 + COPIED)) >"$WORK/pasted" 2>/dev/null && [ "$(stat -c %s "$WORK/pasted")" -eq $(((1 + COPIED) * RECORD)) ] &&
    cmp -s <(head -c $RECORD "$WORK/pasted") "$FILE_B" && break
  sleep 0.1
done
python3 - "$WORK/pasted" "$WORK/expected" <<'PY' || fail "the second editor does not hold the copied objects: $(cat "$WORK/b.log")"
import struct, sys
data = open(sys.argv[1], "rb").read()[72:]
want = open(sys.argv[2]).read().split()
got = [data[at:at + 72] for at in range(0, len(data), 72)]
if len(got) != len(want):
    sys.exit(f"{len(got)} objects pasted, {len(want)} copied")
dx = struct.unpack_from("<d", got[0], 24)[0] - struct.unpack_from("<d", bytes.fromhex(want[0]), 20)[0]
dy = struct.unpack_from("<d", got[0], 32)[0] - struct.unpack_from("<d", bytes.fromhex(want[0]), 28)[0]
for i, (g, w) in enumerate(zip(got, want)):
    w = bytearray(bytes.fromhex(w))
    for off, d in ((20, dx), (28, dy), (36, dx), (44, dy)):  # moved as one, by the same amount
        struct.pack_into("<d", w, off, struct.unpack_from("<d", w, off)[0] + d)
    if struct.unpack_from("<i", g, 0)[0] != i + 1 or g[4:] != bytes(w):
        sys.exit(f"pasted object {i} differs from the one copied")
PY
echo "pasted: $COPIED objects through the clipboard"
shot editor-clipboard-pasted

ctrl_key "$VIEW_B" z
wait_autosave b 1 "$FILE_B" || fail "after Ctrl+Z the second editor does not hold its level as its file has it"
echo "undone: the second level as its file has it"

escape_ends "${PIDS[1]}" "$VIEW_B" 10
escape_ends "${PIDS[0]}" "$VIEW_A" 10
PIDS=()
echo "PASS"
