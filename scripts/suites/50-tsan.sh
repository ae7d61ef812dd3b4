#!/usr/bin/env bash
# The engine, command, shell and platform tests under ThreadSanitizer: playback tasks,
# the hotkey and recording threads and the commands share state across threads, and
# the X11 tests add the connection pool, the error routing and the RECORD reader.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target test_engine test_lib test_shell test_platform test_x11
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
build/tsan/tests/engine/test_engine
build/tsan/tests/lib/test_lib
build/tsan/tests/shell/test_shell
build/tsan/tests/platform/test_platform
build/tsan/tests/x11/test_x11
