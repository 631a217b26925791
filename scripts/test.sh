#!/usr/bin/env bash
# Installs what is missing, builds into build/ (or $BUILD_DIR) and runs every test.
#   KELVO_SANITIZE=ON  builds with address, undefined and leak sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DKELVO_SANITIZE="${KELVO_SANITIZE:-OFF}" \
  -DKELVO_BENCH="${KELVO_BENCH:-ON}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}"
cmake --build "$build" --parallel
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
