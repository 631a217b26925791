#!/usr/bin/env bash
# Prints the --parallel option for `cmake --build` with a generator: Ninja
# chooses its own number of jobs (the cores and two more); make is given
# the number of cores, since it takes a bare -j as no limit at all.
# CMAKE_BUILD_PARALLEL_LEVEL, when set, is the number for either.
#   scripts/build_jobs.sh GENERATOR
set -euo pipefail
if [ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]; then
  echo "--parallel $CMAKE_BUILD_PARALLEL_LEVEL"
elif [ "$1" = Ninja ]; then
  echo "--parallel"
else
  echo "--parallel $(nproc)"
fi
