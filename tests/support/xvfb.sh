# Shared by the real-window tests (sourced): the tools they need and a private
# Xvfb display. Expects fail() and SKIP from the sourcing script.

# Skips the test when a tool is missing.
require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit "$SKIP"; }
  done
}

# start_xvfb FIRST LAST GEOMETRY: starts Xvfb on the first free display number in
# FIRST..LAST, exports DISPLAY and XVFB (its pid), and waits until it answers.
start_xvfb() {
  local n num=""
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then num=$n; break; fi
  done
  [ -n "$num" ] || fail "no free X display number"
  export DISPLAY=":$num"
  Xvfb "$DISPLAY" -screen 0 "$3" -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$XVFB" 2>/dev/null || fail "Xvfb did not start on $DISPLAY"
    sleep 0.1
  done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
}

stop_xvfb() {
  [ -n "${XVFB:-}" ] || return 0
  kill "$XVFB" 2>/dev/null
  wait "$XVFB" 2>/dev/null
}

# escape_ends PID WINDOW SECONDS: holds ESC on the window until the program has
# ended (keys are read once per pass, so a quick tap could fall between two
# passes) and checks that it exited with 0.
escape_ends() {
  local pid="$1" code
  xdotool windowfocus "$2" 2>/dev/null
  xdotool keydown Escape
  for _ in $(seq $(($3 * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  xdotool keyup Escape
  kill -0 "$pid" 2>/dev/null && fail "orv still runs $3 s after ESC"
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "orv exited with $code after ESC"
}
