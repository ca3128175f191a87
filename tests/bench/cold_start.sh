#!/usr/bin/env bash
# Cold start of the program to a shown main window, offscreen: the median over several
# runs of the time from launch until the window's picture is written (the picture is
# grabbed right after the window is shown and painted), and of the whole run including
# shut-down. Every run starts a new process on an existing data folder.
# usage: tests/bench/cold_start.sh [BIN_DIR] [RUNS]
set -euo pipefail
bin=${1:-build/release/bin}
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_once() {
  QT_QPA_PLATFORM=offscreen "$bin/mosskit" --data "$work/data" \
    --screenshot "$work/shot.png" --answer-dialogs yes >/dev/null 2>&1
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

run_once  # the first run writes the configuration the measured runs load
shown=()
total=()
for _ in $(seq "$runs"); do
  rm -f "$work/shot.png"
  start=$(date +%s%N)
  run_once
  end=$(date +%s%N)
  written=$(stat -c %.9Y "$work/shot.png" | tr -d .)
  shown+=($(( (written - start) / 1000000 )))
  total+=($(( (end - start) / 1000000 )))
done
echo "runs: $runs"
echo "to shown main window, median ms: $(printf '%s\n' "${shown[@]}" | median)"
echo "whole run with shut-down, median ms: $(printf '%s\n' "${total[@]}" | median)"
