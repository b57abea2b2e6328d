#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the normal build, then the same suite under
# ThreadSanitizer (the log's threads) and AddressSanitizer + UndefinedBehaviorSanitizer (skip
# that half with TEST_NO_SANITIZE=1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc)"

BUILD_DIR="$root/build" "$root/scripts/build.sh"
(cd "$root/build" && ctest --output-on-failure -j "$jobs" -LE tsan)

if [ "${TEST_NO_SANITIZE:-0}" != "1" ]; then
  # ThreadSanitizer: the log fed from many threads while the console reads it (built in build/).
  (cd "$root/build" && ctest --output-on-failure -L tsan)
  BUILD_DIR="$root/build-asan" "$root/scripts/build.sh" -DVORIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  (cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs" -LE nosan)
fi
echo "test: all suites passed"
