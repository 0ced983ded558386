#!/usr/bin/env bash
# Runs the random-use exerciser for a while with fresh random seeds, several
# at a time, and prints every seed it ran: the events of each that held, what
# failed in each that did not.
#   tests/monkey/run.sh SECONDS [parallel runs]   (2 at a time by default)
# A failing seed replays alone:
#   ZEP_MONKEY_SEEDS=<seed> ZEP_MONKEY_SECONDS=600 ZEP_MONKEY_TRACE=1 build-test/bin/monkey
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:?seconds}
parallel=${2:-2}
per_seed=60
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEP_SANITIZE=ON >/dev/null
cmake --build build-test --target monkey
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=$(mktemp -d)
end=$((SECONDS + seconds))
failures=0

# One runner: seed after seed until the time is up; a failing seed's output is kept.
runner() {
  local id=$1 runs=0
  while [ $SECONDS -lt $end ]; do
    local seed=$(( (RANDOM << 15 | RANDOM) ^ (id << 28) ))
    local left=$((end - SECONDS))
    local log=$logs/$seed.log
    if ZEP_MONKEY_SEEDS=$seed ZEP_MONKEY_SECONDS=$((left < per_seed ? left : per_seed)) \
        nice -n 10 build-test/bin/monkey >"$log" 2>&1; then
      grep -h "no fault" "$log" || true
      rm -f "$log"
    else
      echo "FAILED seed $seed (replay: ZEP_MONKEY_SEEDS=$seed ZEP_MONKEY_SECONDS=600 ZEP_MONKEY_TRACE=1 build-test/bin/monkey)"
      grep -E "seed [0-9]+( \(keyboard only\))?, event|runtime error|ERROR: AddressSanitizer|SUMMARY" "$log" | head -5 || true
    fi
    runs=$((runs + 1))
  done
}
for id in $(seq 1 "$parallel"); do runner "$id" & done
wait
kept=$(ls "$logs" | wc -l)
echo "monkey: ${seconds}s x $parallel runners; failing seeds: $kept (logs in $logs)"
[ "$kept" -eq 0 ]
