#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own, or when the
files of one folder include each other round a circle.

    check_includes.py [SOURCE_DIR]

Every quoted include names its file from the top of the tree
("render/sprites.h"); its first folder is the layer it comes from. A file
and the header of the same name in its folder (sprites.cpp, sprites.h) are
one unit; a circle is a unit that includes a header of another unit of its
folder which, directly or through others of the folder, includes its own.
"""
import pathlib
import re
import sys

# From the bottom up. The shell in app/ is on top of the modules; the null
# platform stands in for SDL and GL under the modules it is linked with.
MODULES = ("platform", "render", "audio", "world", "game")
ANYTHING = MODULES + ("app", "null_platform", "tools", "tests", "bench")

# Who may include whom: each folder and the folders it may include.
ALLOWED = {
    "platform": ("platform",),
    "render": ("platform", "render"),
    "audio": ("platform", "audio"),
    "world": ("platform", "render", "world"),
    "game": ("platform", "render", "audio", "world", "game"),
    "app": MODULES + ("app",),
    "null_platform": MODULES + ("null_platform",),
    "tools": ANYTHING,
    "tests": ANYTHING,
    "bench": ANYTHING,
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".cpp", ".h")


def layer_problems(path, included_files):
    problems = []
    layer = path.split("/", 1)[0]
    allowed = ALLOWED[layer]
    for included in included_files:
        module = included.split("/", 1)[0]
        if "/" not in included or module not in ANYTHING:
            problems.append(f'{path}: "{included}" is not named from the top of the tree')
        elif module not in allowed:
            problems.append(f'{path}: includes "{included}"; {layer} may include only {", ".join(allowed)}')
    return problems


def unit_of(path):
    return path.rsplit(".", 1)[0]


def folder_of(path):
    return path.rsplit("/", 1)[0]


def circles(includes):
    """Each circle between units of one folder, as the list of its units,
    the first again at the end. `includes` maps a file to what it includes."""
    edges = {}
    for path, included_files in includes.items():
        unit = unit_of(path)
        for included in included_files:
            other = unit_of(included)
            if other != unit and folder_of(included) == folder_of(path) and included in includes:
                edges.setdefault(unit, set()).add(other)
    found = []
    done = set()
    for start in sorted(edges):
        if start in done:
            continue
        # Depth first from start; a unit met again on the current path
        # closes a circle.
        path, on_path, stack = [], set(), [(start, iter(sorted(edges.get(start, ()))))]
        path.append(start)
        on_path.add(start)
        while stack:
            unit, nexts = stack[-1]
            step = next(nexts, None)
            if step is None:
                stack.pop()
                on_path.discard(path.pop())
                done.add(unit)
            elif step in on_path:
                circle = path[path.index(step):] + [step]
                if not any(set(circle) == set(known) for known in found):
                    found.append(circle)
            elif step not in done:
                path.append(step)
                on_path.add(step)
                stack.append((step, iter(sorted(edges.get(step, ())))))
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[1])
    includes = {}
    for folder in ALLOWED:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix in SOURCE_SUFFIXES and file.is_file():
                path = file.relative_to(root).as_posix()
                includes[path] = INCLUDE.findall(file.read_text(encoding="utf-8"))
    problems = []
    for path, included_files in includes.items():
        problems += layer_problems(path, included_files)
    for circle in circles(includes):
        problems.append("include circle: " + " -> ".join(circle))
    for problem in problems:
        print(problem)
    print(f"{len(includes)} files checked, {len(problems)} problems")
    return 1 if problems or not includes else 0


if __name__ == "__main__":
    sys.exit(main())
