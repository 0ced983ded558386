#!/usr/bin/env bash
# Builds the loaders' fuzz target with clang and runs it on the corpus beside
# this script; new interesting inputs join the corpus, which is then merged
# down to the inputs that add coverage.
#   tests/fuzz/run.sh [seconds]     (600 by default)
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)
build=$here/../../build-fuzz
seconds=${1:-600}

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_load

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0

mkdir -p corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp corpus/* "$work"/ 2>/dev/null || true
"$build/fuzz_load" -max_total_time="$seconds" -max_len=8192 -timeout=60 -print_final_stats=1 \
  -artifact_prefix="$build/" "$work"
# Keep only the inputs that add coverage.
merged=$(mktemp -d)
"$build/fuzz_load" -merge=1 "$merged" corpus "$work" >/dev/null 2>&1
rm -f corpus/*
cp "$merged"/* corpus/
rm -rf "$merged"
echo "corpus: $(ls corpus | wc -l) inputs"
