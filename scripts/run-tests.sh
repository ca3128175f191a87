#!/usr/bin/env bash
# Sets everything up, builds the normal, sanitizer and fuzz flavours and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
status=0
for flavour in release asan fuzz; do
  echo "== build $flavour"
  bash scripts/build.sh "$flavour"
done
for flavour in release asan fuzz; do
  echo "== test $flavour"
  ctest --test-dir "build/$flavour" --output-on-failure -j "$(nproc)" || status=1
done
# The room's worker threads and their shut-down once more under the thread sanitizer.
echo "== build tsan (room threads)"
bash scripts/build.sh tsan room_thread_tests
echo "== test tsan"
build/tsan/tests/room_thread_tests || status=1
exit $status
