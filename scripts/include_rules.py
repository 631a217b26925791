#!/usr/bin/env python3
"""Checks every include of the rooms' sources against the table of
docs/structure.md ("Include rules"), and the table for cycles.

    scripts/include_rules.py [ROOT]

Prints each include across a rule as FILE:LINE: ROOM may not include
ROOM (HEADER) and exits 1 when there is any."""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), ".."))
TABLE = os.path.join(ROOT, "docs", "structure.md")
# Headers made at build time, and the room they count as.
GENERATED = {"host/command_line_text.h": "host/program"}
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def read_rules():
    rules = {}
    in_table = False
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                in_table = line.strip() == "## Include rules"
                continue
            if not in_table or not line.startswith("| `"):
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            room = cells[0].strip("`")
            allowed = re.findall(r"`([^`]+)`", cells[2]) if len(cells) > 2 else []
            rules[room] = set(allowed)
    if not rules:
        sys.exit(f"{TABLE}: no include rules found")
    return rules


def room_of(path, rooms):
    if path in GENERATED:
        return GENERATED[path]
    folder = os.path.dirname(path)
    while folder:
        if folder in rooms:
            return folder
        folder = os.path.dirname(folder)
    return None


def cycles(rules):
    found = []
    state = {}

    def visit(room, trail):
        state[room] = "open"
        for other in sorted(rules.get(room, ())):
            if state.get(other) == "open":
                found.append(trail[trail.index(other):] + [other])
            elif other not in state:
                visit(other, trail + [other])
        state[room] = "done"

    for room in sorted(rules):
        if room not in state:
            visit(room, [room])
    return found


def main():
    rules = read_rules()
    problems = []
    for room, allowed in sorted(rules.items()):
        for other in sorted(allowed - set(rules)):
            problems.append(f"{TABLE}: {room} names {other}, which is no room of the table")
    for cycle in cycles(rules):
        problems.append(f"{TABLE}: the rooms include each other: {' -> '.join(cycle)}")
    for room in sorted(rules):
        top = os.path.join(ROOT, room)
        for folder, subfolders, files in os.walk(top):
            subfolders[:] = [s for s in subfolders
                             if os.path.relpath(os.path.join(folder, s), ROOT) not in rules]
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), ROOT)
                with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        header = m.group(1)
                        target = room_of(header, rules)
                        if target is None:
                            problems.append(f"{path}:{number}: {header} lies in no room of the table")
                        elif target != room and target not in rules[room]:
                            problems.append(
                                f"{path}:{number}: {room} may not include {target} ({header})")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"include rules: {len(problems)} across a rule (docs/structure.md)", file=sys.stderr)
        return 1
    print("include rules: kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
