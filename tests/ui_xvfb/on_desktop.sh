#!/bin/sh
# on_desktop.sh WIDTHxHEIGHTxDEPTH COMMAND...: runs the command on a virtual X screen of its own
# under the openbox window manager, as on a desktop (focus, activation and placement faults hide
# on a bare X server). The command's exit status is the script's.
#
# The X server picks a free display itself (-displayfd): tests started side by side never race
# for one, as they did when each chose a free number before starting its server.
set -u
screen=$1
shift
work=$(mktemp -d)
xvfb=
wm=
# Asks a process to end and waits for it, at most 30 s before it is killed: a window manager or X
# server that hangs on its way out must not keep a passed test from ending.
stop() {
  kill "$1" 2>/dev/null || return 0
  tries=0
  while kill -0 "$1" 2>/dev/null && [ "$tries" -lt 300 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  [ -n "$wm" ] && stop "$wm"
  [ -n "$xvfb" ] && stop "$xvfb"
  rm -rf "$work"
}
fail() {
  echo "on_desktop: $1" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && sed "s|^|  $(basename "$log"): |" "$log" >&2
  done
  cleanup
  exit 1
}
# Waits up to 60 s (a loaded sanitizer run can be slow) for `check` to succeed while `pid` lives.
wait_for() {
  tries=0
  until eval "$1"; do
    kill -0 "$2" 2>/dev/null || return 1
    tries=$((tries + 1))
    [ "$tries" -gt 600 ] && return 1
    sleep 0.1
  done
}

# Starts the X server and the window manager on it; false when either does not come up.
start_desktop() {
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  wait_for 'grep -q "^[0-9]" "$work/display"' "$xvfb" || { why="the X server did not start"; return 1; }
  DISPLAY=:$(head -n 1 "$work/display")
  export DISPLAY
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  # Up when it has announced itself on the root window (about a tenth of a second).
  wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' "$wm" ||
    { why="openbox did not start on $DISPLAY"; return 1; }
}

# A display number freed by another test's server a moment ago can still be in its hands while
# it ends, and the window manager then cannot open it: such a start is tried again, twice.
attempt=1
until start_desktop; do
  [ "$attempt" -ge 3 ] && fail "$why"
  [ -n "$wm" ] && stop "$wm"
  [ -n "$xvfb" ] && stop "$xvfb"
  wm= xvfb=
  attempt=$((attempt + 1))
  sleep 1
done

"$@"
status=$?
cleanup
exit "$status"
