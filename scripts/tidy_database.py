#!/usr/bin/env python3
"""Writes the compile database that clang-tidy reads, and its precompiled headers.

  tidy_database.py BUILD_DIR OUT_DIR FOLDER...

Takes the entries of BUILD_DIR/compile_commands.json whose source lies in one
of the FOLDERs (relative to the repository) and writes them to
OUT_DIR/compile_commands.json. An entry of a unity build (a generated unit
that includes several sources) is checked as it is when every source it
includes lies in the FOLDERs (each header is then read once a unit, not once a
source, and findings still name the source); else it becomes one entry per
source, with the unit's flags. The build precompiles its common headers for
g++, which clang cannot read; each entry instead gets a clang precompiled
header of the same header, one per set of compiler flags, built here in
parallel. Parsing Qt's headers once per set rather than once per source is
most of what keeps the run short.
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

PCH_INCLUDE = re.compile(r"cmake_pch\.hxx$")
UNITY_SOURCE = re.compile(r"/Unity/unity_[^/]*\.cxx$")


def header_of(pch_include):
    """The header a CMake precompile wrapper (cmake_pch.hxx) includes."""
    with open(pch_include, encoding="utf-8") as f:
        for line in f:
            m = re.match(r'#include "(.+)"', line.strip())
            if m:
                return m.group(1)
    raise SystemExit(f"{pch_include}: no header in the precompile wrapper")


def sources_of(entry):
    """The entry's sources: those a unity unit includes, or its own file."""
    if not UNITY_SOURCE.search(entry["file"]):
        return [entry]
    with open(entry["file"], encoding="utf-8") as f:
        included = re.findall(r'^#include "(.+)"$', f.read(), re.MULTILINE)
    return [dict(entry, file=source, unit=entry["file"]) for source in included]


def split_entry(entry):
    """The flags of an entry without output, source and g++ precompile bits,
    and the header it precompiles (or None)."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    flags, header, i = [], None, 1
    while i < len(args):
        a = args[i]
        if a in ("-o", "-c", "-MF", "-MT") and i + 1 < len(args):
            i += 2
            continue
        if a == "-include" and i + 1 < len(args) and PCH_INCLUDE.search(args[i + 1]):
            header = header_of(args[i + 1])
            i += 2
            continue
        if a in ("-Winvalid-pch", "-MD") or a in (entry["file"], entry.get("unit")):
            i += 1
            continue
        flags.append(a)
        i += 1
    return flags, header


def main():
    build, out, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    prefixes = tuple(os.path.join(root, f.rstrip("/")) + os.sep for f in folders)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = []
        for e in json.load(f):
            every = sources_of(e)
            sources = [s for s in every if os.path.abspath(s["file"]).startswith(prefixes)]
            entries += [e] if len(sources) > 1 and len(sources) == len(every) else sources

    out = os.path.abspath(out)
    os.makedirs(out, exist_ok=True)
    pchs, written = {}, []
    for e in entries:
        flags, header = split_entry(e)
        extra = []
        if header:
            key = hashlib.sha1(("\0".join(flags) + "\0" + header).encode()).hexdigest()[:12]
            pch = os.path.join(out, f"{key}.pch")
            pchs[pch] = (flags, header)
            extra = ["-include-pch", pch]
        written.append({"directory": e["directory"], "file": e["file"],
                        "arguments": ["clang++", *flags, *extra, "-c", e["file"]]})

    def build_pch(item):
        pch, (flags, header) = item
        cmd = ["clang++", *flags, "-x", "c++-header", header, "-o", pch]
        return subprocess.run(cmd, capture_output=True, text=True), pch

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        for result, pch in pool.map(build_pch, pchs.items()):
            if result.returncode != 0:
                sys.stderr.write(result.stderr)
                raise SystemExit(f"could not precompile {pch}")

    with open(os.path.join(out, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(written, f, indent=1)
    print(f"{len(written)} sources, {len(pchs)} precompiled headers")


if __name__ == "__main__":
    main()
