#!/usr/bin/env python3
"""Fails on an #include that points upward in the layer graph (see the README's layout).

Each folder may include its own headers and those of the folders listed for it; a test
folder may include what its folder may, and the test support of those folders."""
import pathlib
import re
import sys

BELOW = {
    "core/db": [],
    "core": ["core/db"],
    "catalogue": ["core", "core/db"],
    "reports": ["catalogue", "core", "core/db"],
    "documents": ["catalogue", "core", "core/db"],
    "admin": ["reports", "catalogue", "core", "core/db"],
    "books": ["documents", "reports", "catalogue", "core", "core/db"],
    "fiscal": ["documents", "reports", "catalogue", "core", "core/db"],
    "shell": ["admin", "books", "fiscal", "documents", "reports", "catalogue", "core", "core/db"],
}
BELOW["ui"] = ["shell"] + BELOW["shell"]
BELOW["app"] = ["ui"] + BELOW["ui"]
BELOW["bench"] = ["app"] + BELOW["app"]

# Helpers of core/ that the data layer uses too; they include no project header but each other.
LEAVES = {"core/paths.h", "core/fault_point.h", "core/text_case.h", "core/money.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path):
    """The layer a project path belongs to (the longest matching folder), or None."""
    for layer in sorted(BELOW, key=len, reverse=True):
        if path == layer or path.startswith(layer + "/"):
            return layer
    return None


def is_test(path):
    return "/tests/" in path or path.startswith("tests/")


def main(root):
    root = pathlib.Path(root)
    faults = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        relative = file.relative_to(root).as_posix()
        if relative.startswith(("build/", ".")):
            continue
        source = layer_of(relative)
        if source is None:
            continue
        allowed = {source, *BELOW[source]}
        for included in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
            target = layer_of(included)
            if target is None:
                continue  # a file of the same folder by a relative name, or a system header
            if included in LEAVES and target == "core":
                continue
            if target not in allowed:
                faults.append(f"{relative}: includes {included} ({source} may not see {target})")
            elif is_test(included) and not is_test(relative):
                faults.append(f"{relative}: includes test support {included}")
    for leaf in LEAVES:
        for part in (leaf, leaf[:-2] + ".cpp"):
            if not (root / part).exists():
                continue
            for included in INCLUDE.findall((root / part).read_text(encoding="utf-8")):
                if layer_of(included) and included not in LEAVES:
                    faults.append(f"{part}: a helper the data layer uses includes {included}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer graph", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent))
