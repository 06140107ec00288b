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
# Tests of other checkouts may pick the same number at the same moment: the
# server that loses ends at once, while the winner's answers, so a display
# counts as ours only when its lock file holds our server's pid.
start_xvfb() {
  local n
  for n in $(seq "$1" "$2"); do
    { [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; } && continue
    Xvfb ":$n" -screen 0 "$3" -nolisten tcp >/dev/null 2>&1 &
    XVFB=$!
    for _ in $(seq 100); do
      kill -0 "$XVFB" 2>/dev/null || break
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$XVFB" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$XVFB" 2>/dev/null
    wait "$XVFB" 2>/dev/null
  done
  XVFB=""
  fail "no Xvfb display could be started in :$1..:$2"
}

# copy_data DATA DIR: DIR made as a fresh copy of the data folder DATA (its
# Levels copied, its music linked), so a test's saves touch nothing else.
copy_data() {
  mkdir -p "$2/Levels" && cp "$1"/Levels/* "$2/Levels/" && ln -s "$(realpath "$1/Audio")" "$2/Audio" ||
    fail "cannot copy $1 to $2"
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
