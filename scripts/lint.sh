#!/usr/bin/env bash
# Checks every include against the rooms' rules (docs/structure.md, through
# scripts/include_rules.py), every C++ source against .clang-format, then
# runs clang-tidy (the checks in .clang-tidy) over the sources of the
# plug-in's folders, the platform layers, the reference host, the tests and
# the benchmarks, in parallel (tests/.clang-tidy and bench/.clang-tidy say
# what differs there). Fails on the first finding of any.
#   scripts/lint.sh [BUILD_DIR]   (a configured build: its compile_commands.json)
#   LINT_JOBS=N                   clang-tidy runs at most N at once (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${LINT_JOBS:-$(nproc)}
folders=(core platform tool monitor commands devices loadtest module host host_skeleton tests bench)

if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t sources < <(git ls-files -co --exclude-standard '*.h' '*.cpp')
else
  mapfile -t sources < <(find . -path './build*' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)
fi
python3 scripts/include_rules.py
clang-format --dry-run --Werror "${sources[@]}"

python3 scripts/tidy_database.py "$build" "$build/tidy" "${folders[@]}"
report="$build/tidy/report.txt"
if ! run-clang-tidy -p "$build/tidy" -j "$jobs" -quiet > "$report" 2>&1; then
  grep -E -A3 '(warning|error):' "$report" | sed 's/\x1b\[[0-9;]*m//g' >&2 || cat "$report" >&2
  echo "clang-tidy found the above (full report: $report)" >&2
  exit 1
fi
echo "clang-format and clang-tidy: clean"
