#!/usr/bin/env python3
"""Fails on a conversion between numbers and text that depends on the process locale.

A window program runs under the desktop's locale (a decimal comma on a Bosnian desktop), so
std::stod, std::stof, atof, strtod, strtof (and their long-double forms) and the %f, %e, %g,
%a printf conversions would read or write a comma there. The libraries use std::from_chars /
std::to_chars or the one formatter (core/format_broja.h). Only the files of ALLOWED may
hold such a format: the report formatter, which converts report definitions' printf-like
formats ("%7.2f") through std::to_chars, and the report item that names its default format.

Checked: every .h and .cpp of the library folders and app/; the tests (*/tests/) and the
benchmarks (bench/) are not checked, since their text never reaches a user or a file."""
import pathlib
import re
import sys

FOLDERS = ("core", "catalogue", "reports", "documents", "admin", "books", "fiscal", "shell", "ui", "app")

ALLOWED = {
    "core/format_broja.h",
    "core/format_broja.cpp",
    "reports/format_vrijednosti.h",
    "reports/format_vrijednosti.cpp",
    "reports/vrijednost_stavke.cpp",
}

CALL = re.compile(r"\b(?:std::)?(stod|stof|stold|atof|strtod|strtof|strtold)\s*\(")
LITERAL = re.compile(r'R"([^(\s]*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
COMMENT = re.compile(r"//[^\n]*|/\*(?:.|\n)*?\*/")
# One printf conversion: flags, width, precision, length, and a floating-point letter.
FLOAT_FORMAT = re.compile(r"%[-+ #0']*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:l|L|ll)?[fFeEgGaA]")


def without_comments(source):
    """The source with its comments blanked, string literals kept."""
    out, at = [], 0
    for m in re.finditer(COMMENT.pattern + "|" + LITERAL.pattern, source):
        if m.group(0).startswith(("//", "/*")):
            out.append(source[at : m.start()])
            out.append(re.sub(r"[^\n]", " ", m.group(0)))
            at = m.end()
    out.append(source[at:])
    return "".join(out)


def faults_in(relative, source):
    """The faults of one file, each as "path:line: what"."""
    if relative in ALLOWED:
        return []
    code = without_comments(source)
    faults = []
    literals = list(LITERAL.finditer(code))
    outside = code
    for m in reversed(literals):
        outside = outside[: m.start()] + re.sub(r"[^\n]", " ", m.group(0)) + outside[m.end() :]
    for m in CALL.finditer(outside):
        line = outside.count("\n", 0, m.start()) + 1
        faults.append(f"{relative}:{line}: {m.group(1)} reads numbers by the process locale")
    for m in literals:
        text = m.group(0).replace("%%", "")
        for f in FLOAT_FORMAT.finditer(text):
            line = code.count("\n", 0, m.start()) + 1
            faults.append(f"{relative}:{line}: {f.group(0)} writes numbers by the process locale")
    return faults


def main(root):
    root = pathlib.Path(root)
    faults = []
    for folder in FOLDERS:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp") or not file.is_file():
                continue
            relative = file.relative_to(root).as_posix()
            if "/tests/" in relative:
                continue
            faults += faults_in(relative, file.read_text(encoding="utf-8", errors="replace"))
    for fault in faults:
        print(fault)
    if faults:
        print(
            f"{len(faults)} locale-dependent number conversion(s): use std::from_chars/std::to_chars "
            "or core/format_broja.h",
            file=sys.stderr,
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent))
