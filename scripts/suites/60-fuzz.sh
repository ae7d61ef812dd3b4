#!/usr/bin/env bash
# Builds the libFuzzer targets of the profile readers with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang) and runs each for a bounded time, seeded with
# profiles as the writers produce them. Exits non-zero when a target crashes.
# QUILLON_FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${QUILLON_FUZZ_SECONDS:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

run=build/fuzz/run
rm -rf "$run"
mkdir -p "$run/seeds"
build/fuzz/fuzz/fuzz_seeds "$run/seeds"
cp fuzz/seeds/*.json "$run/seeds/"

status=0
for target in parse_profile_json profile_from_value; do
  corpus="$run/corpus-$target"
  mkdir -p "$corpus"
  echo "--- fuzz_$target for ${seconds}s"
  if ! build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -max_len=65536 -dict=fuzz/profile.dict -artifact_prefix="$run/$target-" \
      -print_final_stats=1 "$corpus" "$run/seeds" > "$run/$target.log" 2>&1; then
    echo "fuzz_$target failed; its input is in $run/, the log says:"
    tail -60 "$run/$target.log"
    status=1
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$run/$target.log" || true
  fi
done
exit $status
