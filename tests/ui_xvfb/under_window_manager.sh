#!/bin/sh
# Runs the command on the current X display under the openbox window manager, as on a desktop:
# focus, activation and placement faults hide on a bare X server. The command's exit status is
# the script's.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Up when it has announced itself on the root window (about a tenth of a second).
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ]; then
    echo "under_window_manager: openbox did not start" >&2
    kill "$wm" 2>/dev/null
    exit 1
  fi
  sleep 0.1
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
