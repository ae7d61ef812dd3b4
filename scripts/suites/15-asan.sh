#!/usr/bin/env bash
# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# X11 tests as one process, so that their backends, connections and threads meet.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/build asan
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --preset asan -L unit
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/x11/leaks.supp":print_suppressions=0 \
  build/asan/tests/x11/test_x11
