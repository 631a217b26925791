#!/usr/bin/env bash
# Installs what is missing, builds, and runs the reference host with the
# plug-in on its embedded default rig. Extra arguments go to kelvo-host.
# Without a display (no DISPLAY and no WAYLAND_DISPLAY) it runs the guided
# tour headless instead and says where its pictures are. A build/ made
# earlier keeps the generator that made it (scripts/generator.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
generator=$(scripts/generator.sh build)
cmake -S . -B build -G "$generator"
jobs=$(scripts/build_jobs.sh "$generator")
cmake --build build $jobs
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  pictures="${KELVO_TOUR_PICTURES:-build/tour}"
  echo "run.sh: no display; the guided tour runs headless, its pictures go to $pictures"
  exec build/kelvo-host --headless --tour --screenshots "$pictures" "$@"
fi
exec build/kelvo-host "$@"
