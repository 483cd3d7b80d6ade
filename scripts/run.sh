#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher (or, with --game, the game program
# with the given arguments).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
if [ "${1:-}" = "--game" ] || [ ! -x build/dev/sov-launcher ]; then
  [ "${1:-}" = "--game" ] && shift
  exec build/dev/sov "$@"
fi
exec build/dev/sov-launcher "$@"
