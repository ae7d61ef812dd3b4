#!/usr/bin/env bash
# The engine and command unit tests under ThreadSanitizer: playback tasks, the
# hotkey and recording threads and the commands share state across threads.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target test_engine test_lib test_shell
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
build/tsan/tests/engine/test_engine
build/tsan/tests/lib/test_lib
build/tsan/tests/shell/test_shell
