#!/usr/bin/env bash
# clang-format and clang-tidy over the native code, Prettier and ESLint over the
# page, each with the repository's configs.
# Needs the CI build's compile database (the unit suite builds it).
set -euo pipefail
cd "$(dirname "$0")/../.."

(cd ui/lint && { [ -d node_modules ] || npm ci --no-audit --no-fund; })
(cd ui && { [ -d node_modules ] || npm ci --no-audit --no-fund; } \
  && npx prettier --check --log-level warn . \
  && lint/node_modules/.bin/eslint -c lint/eslint.config.js --max-warnings 0 .)

[ -f build/ci/compile_commands.json ] || bash scripts/build ci

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Only this checkout's own files and headers: a pattern not anchored to it also matches
# the folders above it (a clone in ~/src/quillon takes in every test header).
own="^$(printf '%s' "$PWD" | sed 's/[][\.*^$+?(){}|]/\\&/g')/(src|tests|bench)/"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Debian's Asio turns on co_await for clang only with libc++; the build uses libstdc++,
# whose coroutines clang 14 handles.
run-clang-tidy -p build/ci -quiet -j "$(nproc)" -extra-arg=-DASIO_HAS_CO_AWAIT=1 \
  -header-filter="$own" "$own" > "$log" 2>&1 || true
# The analyzer follows our calls into system headers (Asio's coroutine frames, Google
# Benchmark's registration), where clang 14 misreads them: what counts is what it finds
# in this checkout's own files, and any error.
if sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E "${own}[^:]+:[0-9]+:[0-9]+: warning:|error:"; then
  echo "clang-tidy found the above"
  exit 1
fi
echo "Prettier, ESLint, clang-format and clang-tidy: clean"
