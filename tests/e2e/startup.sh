#!/usr/bin/env bash
# The real program under Xvfb: without master data it warns and ends with
# exit code 1 after Enter; in its program folder its window appears and a
# click on "Konec" ends it with exit code 0.
set -uo pipefail
ZEP="$(realpath "$1")"
PROGRAM_DIR="$(dirname "$ZEP")"
unset QT_QPA_PLATFORM
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

WORK="$(mktemp -d)"
cleanup() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display of our own, whatever else runs on the machine.
exec 3<> "$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$WORK/display")"

fail() {
  echo "FAIL: $*"
  exit 1
}

# Generous waits: the sanitizer build starts slowly while other tests run.
wait_for_window() {  # xdotool search arguments
  for _ in $(seq 600); do
    if xdotool search --onlyvisible "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# 1. An empty folder: the warning, then exit code 1 after Enter.
mkdir "$WORK/empty"
(cd "$WORK/empty" && exec "$ZEP") &
PID=$!
wait_for_window --name "Varování" || fail "no warning window without param.ini"
# Enter until the warning is gone: a key sent before the box takes the focus is lost.
for _ in $(seq 60); do
  kill -0 "$PID" 2>/dev/null || break
  xdotool search --onlyvisible --name "Varování" windowactivate --sync 2>/dev/null
  xdotool key --clearmodifiers Return
  sleep 0.5
done
wait "$PID"
CODE=$?
[ "$CODE" -eq 1 ] || fail "exit code $CODE without param.ini, expected 1"
[ -e "$WORK/empty/param.ini" ] && fail "the program wrote param.ini into an empty folder"

# 2. The program folder: the main window, then "Konec".
(cd "$PROGRAM_DIR" && exec "$ZEP") &
PID=$!
# The main window's caption is a single blank; it is found by its program.
wait_for_window --pid "$PID" || fail "no main window"
sleep 0.5
WIN="$(xdotool search --onlyvisible --pid "$PID" | head -n1)"
# "Konec" is the first button of the command bar, below the title strip; a
# click before the window takes input is lost, so it is repeated.
for _ in $(seq 60); do
  kill -0 "$PID" 2>/dev/null || break
  eval "$(xdotool getwindowgeometry --shell "$WIN" 2>/dev/null)"
  xdotool mousemove $((X + 30)) $((Y + 55)) click 1
  sleep 0.5
done
kill -0 "$PID" 2>/dev/null && { kill "$PID"; fail "the window did not close on Konec"; }
wait "$PID"
CODE=$?
[ "$CODE" -eq 0 ] || fail "exit code $CODE after Konec, expected 0"
echo "PASS"
