#!/usr/bin/env bash
# Sanitizer run: builds the `sanitize` preset (clang, address and undefined-behaviour sanitizers),
# runs every test under it, then each fuzz target for a bounded time (SOV_FUZZ_SECONDS, default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize
seconds=${SOV_FUZZ_SECONDS:-60}
for fuzzer in $(find build/sanitize -type f -executable -name '*_fuzzer'); do
  echo "== $fuzzer (${seconds}s)"
  corpus="build/sanitize/fuzz-corpus/$(basename "$fuzzer")"
  mkdir -p "$corpus"
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$corpus"
done
