#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the program from its folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEP_BUILD_TESTS=OFF -DZEP_BUILD_BENCH=OFF >/dev/null
cmake --build build-release --target zep
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run it under Xvfb: xvfb-run -s '-screen 0 1280x800x24' ./run.sh"
  exit 1
fi
cd build-release/program
exec ./zep "$@"
