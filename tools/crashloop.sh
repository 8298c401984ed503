#!/usr/bin/env bash
# Kills a game that writes progress with kill -9 at random moments, TRIALS times (default 1000),
# and checks the store after each kill (see tools/crashloop/main.cpp and docs/storage.md).
#   tools/crashloop.sh [TRIALS] [--seed S] [--verbose]
# Builds the release preset's crashloop program first. Exit code 0 when every trial held.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
trials=1000
if [[ "${1:-}" =~ ^[1-9][0-9]*$ ]]; then trials="$1"; shift; fi
"$root/tools/deps.sh" >/dev/null
cmake --preset release -S "$root" >/dev/null
cmake --build --preset release --target crashloop -j "$(nproc)" >/dev/null
exec "$root/build/release/tools/crashloop/crashloop" --trials "$trials" "$@"
