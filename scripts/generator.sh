#!/usr/bin/env bash
# Prints the CMake generator for a build folder: the one that made it
# (CMAKE_GENERATOR in its CMakeCache.txt), so that configuring it again never
# stops at a generator mismatch; Ninja for a folder not configured yet.
#   scripts/generator.sh BUILD_DIR
set -euo pipefail
cache="$1/CMakeCache.txt"
if [ -f "$cache" ]; then
  generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
  if [ -z "$generator" ]; then
    echo "generator.sh: $cache names no CMAKE_GENERATOR" >&2
    exit 1
  fi
  echo "$generator"
else
  echo Ninja
fi
