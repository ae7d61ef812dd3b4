#!/usr/bin/env bash
# The end-to-end suite: quillon-e2e-host under its own Xvfb and openbox, driven by
# WebKitWebDriver through the page (tests/e2e, Node's test runner). Screenshots go to
# tests/e2e/artifacts.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/build ci
cd tests/e2e
[ -d node_modules ] || npm ci --no-audit --no-fund
export QUILLON_E2E_HOST="$PWD/../../build/ci/tests/e2e/quillon-e2e-host"
node --test --test-concurrency=2 specs/
