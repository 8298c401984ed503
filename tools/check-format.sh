#!/usr/bin/env bash
# Fails (and lists the files) when a C++ source is not formatted by the repository's .clang-format.
# Fix with: clang-format -i <files>
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed (tools/deps.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' | sort)
# One run over every file; the warnings name the files that differ.
if ! out=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "check-format: these files need clang-format -i:" >&2
  printf '%s\n' "$out" | grep -oE '^[^:]+\.(cpp|h):' | sort -u | sed 's/:$//; s/^/  /' >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
