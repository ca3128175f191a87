#!/usr/bin/env bash
# The room left open: CPU time per minute of wall time (as a share of one core) and the
# pixels copied to the screen per second, with the room idle and with one entity walking
# round the table, shown on Xvfb. Then the tick alone in Google Benchmark. Not run by the
# test command.
#
#   room_cpu.sh [BUILD_DIR] [SECONDS]   (default: build/room-rel, 60 seconds each)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/room-rel}
seconds=${2:-60}
bin=$build/bin
view=$bin/bench_room_view
tick=$bin/bench_room
for f in "$view" "$tick"; do
  [ -x "$f" ] || { echo "no $f (build bench_room and bench_room_view)" >&2; exit 2; }
done
room=$(ls "$bin"/Rooms/*.pac 2>/dev/null | head -1 || true)
[ -n "$room" ] || { echo "no room package in $bin/Rooms (build mk_rooms)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 2; }

# A display number nobody uses.
display=99
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.1; done

echo "room: $room"
for mode in idle walk; do
  DISPLAY=:$display QT_QPA_PLATFORM=xcb "$view" "$room" "$bin" $mode "$seconds"
done
"$tick" "$room" --benchmark_min_time=1
