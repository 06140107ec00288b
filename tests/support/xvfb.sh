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
