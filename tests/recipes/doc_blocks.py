#!/usr/bin/env python3
"""The command blocks of the project's Markdown: indented by four spaces (or fenced), after a
blank line, and not an item of a nested list. `doc_blocks.py FILE FIRST_LINE` prints the one
block of FILE whose first line is FIRST_LINE, for scripts that run a recipe as written."""
import re
import sys


def blocks(text):
    """(line number, block text without its indent) for every block, in order."""
    lines = text.split("\n")
    found = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.lstrip().startswith("```"):
            end = i + 1
            while end < len(lines) and not lines[end].lstrip().startswith("```"):
                end += 1
            found.append((i + 2, "\n".join(lines[i + 1:end])))
            i = end + 1
            continue
        if (line.startswith("    ") and (i == 0 or not lines[i - 1].strip())
                and not re.match(r"\s*([-*]|\d+\.) ", line)):
            end = i
            while end < len(lines) and (lines[end].startswith("    ") or (
                    not lines[end].strip() and end + 1 < len(lines)
                    and lines[end + 1].startswith("    "))):
                end += 1
            found.append((i + 1, "\n".join(l[4:] for l in lines[i:end])))
            i = end
            continue
        i += 1
    return found


def block(path, first_line):
    with open(path, encoding="utf-8") as f:
        matching = [b for _, b in blocks(f.read()) if b.split("\n")[0] == first_line]
    if len(matching) != 1:
        raise LookupError(f"{path}: {len(matching)} blocks begin with {first_line!r}")
    return matching[0]


if __name__ == "__main__":
    try:
        print(block(sys.argv[1], sys.argv[2]))
    except LookupError as e:
        sys.exit(str(e))
