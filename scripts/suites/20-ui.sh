#!/usr/bin/env bash
# The page: type check, Vitest suites with a fake bridge, production build into
# ui/dist and a check of the built files against what the program embeds.
set -euo pipefail
cd "$(dirname "$0")/../../ui"
[ -d node_modules ] || npm ci --no-audit --no-fund
npx tsc --noEmit
npx vitest run
npx vite build
node scripts/check-dist.mjs
