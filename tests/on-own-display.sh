#!/usr/bin/env bash
# Runs a test that shows real windows on an X server of its own (Xvfb, 1920 × 1080, 24 bits).
# Tests running side by side each draw on their own screen, so a picture of one test's window
# never shows another test's window in front of it.
command -v Xvfb > /dev/null || { echo "Xvfb is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
# The server picks a free display number itself and writes it once it accepts clients. Two
# servers starting at the same moment can pick the same number; the one that loses ends at once
# without writing it, and is started again.
server=
trap 'kill "$server" 2> /dev/null' EXIT
number=
for attempt in 1 2 3 4 5; do
  coproc SERVER { exec Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2> /dev/null; }
  server=$SERVER_PID
  read -r -t 60 number <&"${SERVER[0]}" && break
  number=
  wait "$server" 2> /dev/null
done
[ -n "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
# Mesa's software renderer draws on the calling thread: its worker threads, still being torn
# down when the program ends, now and then crashed the tracer of LeakSanitizer's final check.
LP_NUM_THREADS=0 DISPLAY=:$number "$@"
