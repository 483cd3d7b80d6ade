#!/usr/bin/env bash
# Sanitizer run: builds the `sanitize` preset (clang, address and undefined-behaviour sanitizers),
# runs every test under it, then each fuzz target for a bounded time (SOV_FUZZ_SECONDS, default 60).
# A target's corpus grows in build/sanitize/fuzz-corpus/<target>, starting from its seeds (written
# by sov_fuzz_seeds) and its regression inputs in tests/fixtures/fuzz/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize
seconds=${SOV_FUZZ_SECONDS:-60}
seeds=build/sanitize/fuzz-seeds
build/sanitize/tools/demodisc/sov_fuzz_seeds "$seeds"
build/sanitize/tools/demodisc/sov_fuzz_seeds_jp "$seeds"
for fuzzer in $(find build/sanitize -type f -executable -name '*_fuzzer' | sort); do
  name=$(basename "$fuzzer")
  echo "== $fuzzer (${seconds}s)"
  corpus="build/sanitize/fuzz-corpus/$name"
  mkdir -p "$corpus"
  inputs=()
  for extra in "$seeds/$name" "tests/fixtures/fuzz/$name"; do
    if [ -d "$extra" ]; then inputs+=("$extra"); fi
  done
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$corpus" "${inputs[@]}"
done
