#!/usr/bin/env bash
# The page: type check, Vitest suites with a fake bridge, production build into a
# folder of its own (the source tree stays as cloned) and a check of the built files
# against what the program embeds.
set -euo pipefail
cd "$(dirname "$0")/../../ui"
[ -d node_modules ] || npm ci --no-audit --no-fund
npx tsc --noEmit
npx vitest run
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
npx vite build --outDir "$out" --emptyOutDir
node scripts/check-dist.mjs "$out"
