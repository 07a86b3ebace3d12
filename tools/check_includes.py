#!/usr/bin/env python3
"""Fails when a source file includes a module above its own.

    check_includes.py [SOURCE_DIR]

Every quoted include names its file from the top of the tree
("render/sprites.h"); its first folder is the module it comes from.
"""
import pathlib
import re
import sys

MODULES = ("platform", "render", "audio", "world", "game")
ANYTHING = MODULES + ("tools", "tests", "bench")

# Who may include whom: each folder and the folders it may include.
ALLOWED = {
    "platform": ("platform",),
    "render": ("platform", "render"),
    "audio": ("platform", "audio"),
    "world": ("platform", "render", "world"),
    "game": ("platform", "render", "audio", "world", "game"),
    "shell": MODULES,
    "tools": ANYTHING,
    "tests": ANYTHING,
    "bench": ANYTHING,
}

# The shell: start-up, the state loop with NextFrame, and main. Each says so
# in its first line.
SHELL = ("platform/main.cpp", "platform/startup.cpp", "platform/state_loop.cpp")
SHELL_MARK = "// Shell (may include every module):"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".cpp", ".h")


def layer_of(path):
    return "shell" if path in SHELL else path.split("/", 1)[0]


def problems_in(path, text):
    problems = []
    allowed = ALLOWED[layer_of(path)]
    for included in INCLUDE.findall(text):
        module = included.split("/", 1)[0]
        if "/" not in included or module not in ANYTHING:
            problems.append(f'{path}: "{included}" is not named from the top of the tree')
        elif module not in allowed:
            problems.append(f'{path}: includes "{included}"; {layer_of(path)} may include only {", ".join(allowed)}')
    marked = text.startswith(SHELL_MARK)
    if path in SHELL and not marked:
        problems.append(f'{path}: a shell file starts with "{SHELL_MARK} ..."')
    if path not in SHELL and marked:
        problems.append(f"{path}: marked as shell but not listed in SHELL of {pathlib.Path(__file__).name}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[1])
    problems = [f"{name}: missing" for name in SHELL if not (root / name).is_file()]
    checked = 0
    for folder in ALLOWED:
        if folder == "shell":
            continue
        for file in sorted((root / folder).rglob("*")):
            if file.suffix in SOURCE_SUFFIXES and file.is_file():
                path = file.relative_to(root).as_posix()
                problems += problems_in(path, file.read_text(encoding="utf-8"))
                checked += 1
    for problem in problems:
        print(problem)
    print(f"{checked} files checked, {len(problems)} problems")
    return 1 if problems or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
