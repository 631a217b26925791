#!/usr/bin/env bash
# Installs what is missing, builds into build/ (or $BUILD_DIR), runs every
# test, then checks the sources with clang-format and clang-tidy (scripts/lint.sh).
#   KELVO_SANITIZE=ON  builds with address, undefined and leak sanitizers.
#   KELVO_WERROR=ON    makes every compiler warning an error (CI's plain pass).
#   KELVO_LINT=OFF     leaves the source checks out (the sources are the same
#                      in every build, so CI checks them once).
#   KELVO_UNITY=OFF, KELVO_PRECOMPILE=OFF
#                      compile each source on its own, without unity batches
#                      or precompiled headers.
#   KELVO_CHECK_HEADERS=OFF
#                      leaves out the header check, which compiles each
#                      project header alone so that every header must bring
#                      what it uses (the headers are the same in every build,
#                      so CI checks them once).
# A build folder made earlier keeps the generator that made it (a plain
# `cmake -S . -B build` makes Unix Makefiles): scripts/generator.sh reads it
# from the folder's cache; a new folder is made with Ninja.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
build=${BUILD_DIR:-build}
generator=$(scripts/generator.sh "$build")
cmake -S . -B "$build" -G "$generator" -DKELVO_SANITIZE="${KELVO_SANITIZE:-OFF}" \
  -DKELVO_WERROR="${KELVO_WERROR:-OFF}" -DKELVO_CHECK_HEADERS="${KELVO_CHECK_HEADERS:-ON}" \
  -DKELVO_BENCH="${KELVO_BENCH:-ON}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
  -DCMAKE_UNITY_BUILD="${KELVO_UNITY:-ON}" -DKELVO_PRECOMPILE="${KELVO_PRECOMPILE:-ON}"
jobs=$(scripts/build_jobs.sh "$generator")
cmake --build "$build" $jobs
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
if [ "${KELVO_LINT:-ON}" != OFF ]; then
  scripts/lint.sh "$build"
fi
