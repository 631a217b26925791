#!/usr/bin/env bash
# Installs what is missing, builds, and runs the reference host with the
# plug-in on its embedded default rig. Extra arguments go to kelvo-host.
# Without a display (no DISPLAY and no WAYLAND_DISPLAY) it runs the guided
# tour headless instead and says where its pictures are.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build --parallel
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  pictures="${KELVO_TOUR_PICTURES:-build/tour}"
  echo "run.sh: no display; the guided tour runs headless, its pictures go to $pictures"
  exec build/kelvo-host --headless --tour --screenshots "$pictures" "$@"
fi
exec build/kelvo-host "$@"
