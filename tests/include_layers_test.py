#!/usr/bin/env python3
"""Fails when the folders of the product include each other, directly or
round a longer loop: the layers must point one way (basics, the display
model, the pipeline, pictures, a run, then the tool, the window and the
page). Reads every #include "..." of the tracked sources, resolved as the
compiler does: beside the file first, then from the root of the tree.
Prints each folder with the folders it includes.
Usage: include_layers_test.py [SOURCE_ROOT]"""

import os
import re
import subprocess
import sys

FOLDERS = ("conversion", "pictures", "run", "cli", "ui", "web", "firmware")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def folder_of(path):
    return os.path.dirname(os.path.normpath(path))


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    listing = subprocess.run(["git", "-C", root, "ls-files", "--", *FOLDERS],
                             capture_output=True, text=True)
    if listing.returncode != 0:
        print("skipped: the source tree is no git checkout", file=sys.stderr)
        return 77
    files = listing.stdout.split()
    edges = {}
    for path in files:
        if not path.endswith((".h", ".cc", ".cpp", ".ino")):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as source:
            text = source.read()
        here = folder_of(path)
        for name in INCLUDE.findall(text):
            for candidate in (os.path.join(here, name), name):
                candidate = os.path.normpath(candidate)
                if os.path.isfile(os.path.join(root, candidate)):
                    there = folder_of(candidate)
                    if there != here:
                        edges.setdefault(here, set()).add(there)
                    break

    for folder in sorted(edges):
        print(f"{folder} -> {', '.join(sorted(edges[folder]))}")

    # A loop of any length, found by depth-first search.
    state = {}
    loops = []

    def visit(folder, path):
        state[folder] = "open"
        for there in sorted(edges.get(folder, ())):
            if state.get(there) == "open":
                loops.append(path[path.index(there):] + [there])
            elif there not in state:
                visit(there, path + [there])
        state[folder] = "done"

    for folder in sorted(edges):
        if folder not in state:
            visit(folder, [folder])
    for loop in loops:
        print("error: folders include each other: " + " -> ".join(loop), file=sys.stderr)
    return 1 if loops else 0


if __name__ == "__main__":
    sys.exit(main())
