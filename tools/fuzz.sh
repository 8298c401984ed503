#!/usr/bin/env bash
# Fuzzes every reader of outside input (the targets in fuzz/, seeds in tests/fuzz/corpus/).
#   tools/fuzz.sh [SECONDS] [TARGET...]   build the fuzz preset (everything instrumented) and run each
#                                         target SECONDS (default 60), several at once; prints the runs
#                                         each made; exit 1 if any found a crash (kept in build/fuzz/findings)
#   tools/fuzz.sh --runs N [TARGET...]    the same, each target until it has made N runs
#   tools/fuzz.sh --run BIN SEEDS WORK SECONDS
#                                         one target for SECONDS (what ctest's fuzz label runs): the
#                                         seeds are read, new inputs go to WORK
# Targets: json catalogue side_files map hunt_map survival_map ui_template remote_config ad_tuning
# stored_values script date_time store_file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
all=(json catalogue side_files map hunt_map survival_map ui_template remote_config ad_tuning stored_values script
     date_time store_file)

# Runs one target; prints "<name>: N runs in S s (E/s), no crash" or the finding.
run_one() {
  local bin="$1" seeds="$2" work="$3" limit="$4" findings="$5"
  local name log
  name="$(basename "$bin")"; name="${name#fuzz_}"
  mkdir -p "$work" "$findings"
  log="$findings/$name.log"
  local status=0
  # Leaks are not what these runs look for (the game's worlds keep caches by design).
  ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}" "$bin" $limit -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" "$work" "$seeds" >"$log" 2>&1 || status=$?
  local runs secs
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  secs="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)"
  if [ "$status" -ne 0 ]; then
    echo "$name: FOUND A CRASH after ${runs:-?} runs (exit $status); see $log"
    grep -m3 -E 'ERROR|SUMMARY|Test unit written' "$log" | sed 's/^/  /' || true
    return 1
  fi
  echo "$name: ${runs:-?} runs in ${secs:-?} s, no crash"
}

if [ "${1:-}" = "--run" ]; then
  [ $# -eq 5 ] || { echo "usage: tools/fuzz.sh --run BIN SEEDS WORK SECONDS" >&2; exit 2; }
  run_one "$2" "$3" "$4" "-max_total_time=$5" "$4/../findings"
  exit $?
fi

limit="-max_total_time=60"
if [ "${1:-}" = "--runs" ]; then
  [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: --runs needs a number of runs" >&2; exit 2; }
  limit="-runs=$2"; shift 2
elif [[ "${1:-}" =~ ^[1-9][0-9]*$ ]]; then
  limit="-max_total_time=$1"; shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

"$root/tools/deps.sh" >/dev/null
cmake --preset fuzz -S "$root" >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
build="$root/build/fuzz"
jobs=$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))
echo "==> fuzzing ${#targets[@]} targets, $jobs at a time (${limit#-})"
failed=0
pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$build/fuzz/fuzz_$t" "$root/tests/fuzz/corpus/$t" "$build/fuzz-corpus/$t" "$limit" "$build/findings" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
