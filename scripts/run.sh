#!/usr/bin/env bash
# Installs what is missing, builds, and runs the reference host with the
# plug-in on its embedded default rig. Extra arguments go to kelvo-host.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build --parallel
exec build/kelvo-host "$@"
