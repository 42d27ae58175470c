#!/usr/bin/env bash
# Installs what is missing, builds Vantrell (release) and starts it in its run folder.
#   run.sh               for a machine on a USB port or on the network
#   run.sh --simulator   with the simulated controller on a pseudo-terminal instead of a machine:
#                        builds and starts it too, and stops it when Vantrell ends
#   run.sh sketchvane    builds and starts Sketchvane, the drawing and CAM editor, in its own
#                        run folder
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/release
simulator=false
sketchvane=false
case ${1:-} in
  "") ;;
  --simulator) simulator=true ;;
  sketchvane) sketchvane=true ;;
  *) echo "usage: run.sh [--simulator | sketchvane]" >&2; exit 2 ;;
esac
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
if $sketchvane; then
  cmake --build "$build" --target sketchvane
  cd "$build/run-sketchvane"
  exec ./sketchvane
fi
if ! $simulator; then
  cmake --build "$build" --target vantrell
  cd "$build/run"
  exec ./vantrell
fi

cmake --build "$build" --target vantrell grblsim
# The simulator prints the path of its pseudo-terminal as its first line; it restarts with its
# banner whenever the port is opened, like a board that resets on connection.
coproc SIM { exec "$build/tests/support/grblsim" --pty --banner-on-connect; }
sim_pid=$SIM_PID
trap 'kill "$sim_pid" 2>/dev/null' EXIT
if ! read -r -t 10 pty <&"${SIM[0]}"; then
  echo "run.sh: the simulated controller did not start" >&2
  exit 1
fi
echo "simulated controller on $pty"
cd "$build/run"
# A pseudo-terminal is no USB adapter: it is offered as a machine through VANTRELL_EXTRA_PORTS.
VANTRELL_EXTRA_PORTS=$pty ./vantrell
