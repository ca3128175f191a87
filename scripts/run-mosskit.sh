#!/usr/bin/env bash
# Sets everything up, builds, and starts MossKit in a portable data folder inside the
# build tree. Without a display it runs under a virtual one and leaves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release
data=build/portable
mkdir -p "$data"
bin=build/release/bin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/mosskit" --data "$data" "$@"
fi
shot=$PWD/build/mosskit-screenshot.png
xvfb-run -a -s "-screen 0 1024x768x24" "$bin/mosskit" --data "$data" --screenshot "$shot" "$@"
echo "MossKit ran without a display; its main window is in $shot"
