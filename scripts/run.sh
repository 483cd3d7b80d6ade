#!/usr/bin/env bash
# Installs what is missing, builds what it starts, and starts the launcher (or, with --game, the
# game program with the given arguments).
set -euo pipefail
cd "$(dirname "$0")/.."
# The three programs, the demo disc folders with their images, and the build's catalogue that
# holds the images' identities; the test programs are left to scripts/test.sh
# (tests/scripts checks that these targets exist and build what is started here).
run_targets=(sov sov-jp sov-launcher demo_disc demo_disc_jp demo_disc_images demo_disc_catalog)
bash scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target "${run_targets[@]}"
if [ "${1:-}" = "--game" ]; then
  shift
  exec build/dev/sov "$@"
fi
exec build/dev/sov-launcher "$@"
