#!/usr/bin/env bash
# The native unit and integration tests (CTest) on the CI build.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/build ci
ctest --preset ci
