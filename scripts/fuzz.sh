#!/usr/bin/env bash
# Sanitizer run: builds the `sanitize` preset (clang, address and undefined-behaviour sanitizers),
# runs every test under it, then each fuzz target for a bounded time (SOV_FUZZ_SECONDS, default 60),
# SOV_FUZZ_JOBS targets at once (default: half the processors). A target's corpus grows in
# build/sanitize/fuzz-corpus/<target>, starting from its seeds (written by sov_fuzz_seeds) and its
# regression inputs in tests/fixtures/fuzz/<target>; its output goes to
# build/sanitize/fuzz-logs/<target>.log and the input of a finding to build/sanitize/fuzz-artifacts/<target>/.
# The fuzz targets run whatever the tests' result; every target runs to its end. The run fails,
# naming them at its end, if any test failed or any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
build=build/sanitize
# ctest writes the failed tests' names there; one left from an earlier run must not be read.
failed_tests_log=$build/Testing/Temporary/LastTestsFailed.log
rm -f "$failed_tests_log"
tests_status=0
ctest --preset sanitize || tests_status=$?
failed_tests=()
if [ -f "$failed_tests_log" ]; then mapfile -t failed_tests < <(sed 's/^[0-9]*://' "$failed_tests_log"); fi
seconds=${SOV_FUZZ_SECONDS:-60}
jobs=${SOV_FUZZ_JOBS:-$(($(nproc) / 2))}
if [ "$jobs" -lt 1 ]; then jobs=1; fi
seeds=$build/fuzz-seeds
logs=$build/fuzz-logs
"$build/tools/demodisc/sov_fuzz_seeds" "$seeds"
"$build/tools/demodisc/sov_fuzz_seeds_jp" "$seeds"
rm -rf "$logs"
mkdir -p "$logs"

fuzz_one() {
  local fuzzer=$1 name corpus artifacts extra
  name=$(basename "$fuzzer")
  corpus="$build/fuzz-corpus/$name"
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  local inputs=()
  for extra in "$seeds/$name" "tests/fixtures/fuzz/$name"; do
    if [ -d "$extra" ]; then inputs+=("$extra"); fi
  done
  local status=0
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "${inputs[@]}" >"$logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$logs/$name.status"
  if [ "$status" -eq 0 ]; then
    echo "ok     $name ($(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log") inputs)"
  else
    echo "FAILED $name (status $status): $logs/$name.log, $artifacts/"
  fi
}

mapfile -t fuzzers < <(find "$build" -type f -executable -name '*_fuzzer' | sort)
echo "== ${#fuzzers[@]} fuzz targets, ${seconds}s each, $jobs at once"
for fuzzer in "${fuzzers[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$fuzzer" &
done
wait

failed=()
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  if [ "$(cat "$logs/$name.status" 2>/dev/null || echo missing)" != 0 ]; then failed+=("$name"); fi
done
if [ "${#failed[@]}" -ne 0 ]; then
  echo "== ${#failed[@]} of ${#fuzzers[@]} fuzz targets found something:" >&2
  for name in "${failed[@]}"; do
    echo "-- $name" >&2
    tail -n 40 "$logs/$name.log" >&2 || true
  done
else
  echo "== all ${#fuzzers[@]} fuzz targets ran ${seconds}s without a finding"
fi
if [ "$tests_status" -ne 0 ]; then
  if [ "${#failed_tests[@]}" -ne 0 ]; then
    echo "== ${#failed_tests[@]} tests failed under the sanitizers:" >&2
    printf '   %s\n' "${failed_tests[@]}" >&2
  else
    echo "== the tests under the sanitizers ended with status $tests_status" >&2
  fi
fi
if [ "${#failed[@]}" -ne 0 ] || [ "$tests_status" -ne 0 ]; then exit 1; fi
