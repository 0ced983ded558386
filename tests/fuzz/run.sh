#!/usr/bin/env bash
# Builds the readers' fuzz targets with clang and runs them side by side, each
# on its own corpus below corpus/ and a set of generated shapes (thousands of
# distinct keys, long key parts before a long group, real files reordered and
# re-encoded), with the dictionary of its file's keys. New interesting inputs
# of up to 64 KB join the corpus, which is then merged down to the inputs
# that add coverage; findings (crashes, sanitizer reports, wrong lookups,
# readers over their time or memory) are left in build-fuzz/findings/<target>/.
#   tests/fuzz/run.sh [seconds] [target...]   (600 s, every target by default)
# Targets: idfile calcfile master editor load.
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)
build=$here/../../build-fuzz
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(idfile calcfile master editor load)

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target $(printf 'fuzz_%s ' "${targets[@]}")

export QT_QPA_PLATFORM=offscreen
# Short allocation stacks: recording them costs the readers a third of their
# speed. The error's own stack stays whole, and ./test.sh replays every kept
# input with whole allocation and free stacks.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=2
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0

# A reader's CPU time on one input is limited in proportion to its size: the
# goal is 200 ms a megabyte in a release build, and this build (coverage,
# AddressSanitizer, UndefinedBehaviorSanitizer) runs the readers 2 to 12 times
# slower than a plain optimised one, mostly 4 to 6 (measured: cmake
# -DZEP_FUZZ_INSTRUMENT=OFF -DCMAKE_BUILD_TYPE=Release, the same inputs,
# ZEP_FUZZ_REPORT=1), so 10 x 200 ms a megabyte; and a fixed part for what a
# reader costs whatever its input: 20 ms for the keyed line file (its checks
# of a small file take 5 ms), 400 ms for a window's reset and figures (20 to
# 40 ms for an ordinary deal, 250 ms for one of absurd figures, which the
# searches take long over: 25 ms in the plain build).
export ZEP_FUZZ_MS_PER_MB=2000
fixed_of() { [ "$1" = idfile ] && echo 20 || echo 400; }
# A small quarantine keeps the sanitizer's own memory out of the resident size.
export ASAN_OPTIONS=$ASAN_OPTIONS:quarantine_size_mb=32

# The dictionary, the timeout (a hang), and the memory limit of each target:
# the targets start at about 90 MB, and a megabyte of benign lines takes the
# keyed line file to 110 to 135 MB (the window targets: more items in their
# boxes); the keyed line file also checks its own heap after its lookups.
dictionary() {
  case $1 in
    idfile) echo idfile.dict ;;
    calcfile | load) echo calcfile.dict ;;
    *) echo param.dict ;;
  esac
}
timeout_of() { [ "$1" = load ] && echo 20 || echo 10; }
rss_of() { [ "$1" = idfile ] && echo 256 || echo 1024; }
# Leak checks run an input twice; the whole-window target keeps them.
leaks_of() { [ "$1" = load ] && echo 1 || echo 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "corpus/$t" "$work/$t" "$build/findings/$t" "$build/logs"
  cp "corpus/$t"/* "$work/$t"/ 2>/dev/null || true
  ZEP_FUZZ_SEEDS="$work/$t.shapes" "$build/fuzz_$t" >/dev/null 2>&1
  # Paths are absolute: the targets change their folder on the first input.
  # Fork mode goes on after a finding, so that one slow input does not end the search.
  ZEP_FUZZ_FIXED_MS=$(fixed_of "$t") nice -n 10 "$build/fuzz_$t" "$work/$t" "$work/$t.shapes" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -max_len=1048576 -len_control=0 -timeout="$(timeout_of "$t")" -rss_limit_mb="$(rss_of "$t")" \
    -detect_leaks="$(leaks_of "$t")" -dict="$here/$(dictionary "$t")" -artifact_prefix="$build/findings/$t/" -print_final_stats=1 \
    >"$build/logs/$t.log" 2>&1 &
done
wait

for t in "${targets[@]}"; do
  # Keep only the inputs that add coverage, and none that the replay of the
  # test build would take long over: the generator makes the large ones anew.
  find "$work/$t" -type f -size +64k -delete
  merged=$(mktemp -d)
  ZEP_FUZZ_FIXED_MS=$(fixed_of "$t") "$build/fuzz_$t" -merge=1 -timeout="$(timeout_of "$t")" -rss_limit_mb="$(rss_of "$t")" "$merged" "$here/corpus/$t" "$work/$t" >/dev/null 2>&1 || true
  if [ -n "$(ls "$merged")" ]; then
    rm -f "corpus/$t"/*
    cp "$merged"/* "corpus/$t"/
  fi
  rm -rf "$merged"
  status=$(grep -E '^#[0-9]+' "$build/logs/$t.log" | tail -1 || true)
  echo "$t: $status"
  echo "$t: corpus $(ls "corpus/$t" | wc -l) inputs, findings: $(ls "$build/findings/$t" | wc -l)"
done
