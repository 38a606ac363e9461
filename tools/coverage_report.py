#!/usr/bin/env python3
"""Totals and merges gcovr JSON reports for tools/coverage.

usage: coverage_report.py OUT.json NAME REPORT.json...

Reads the reports, leaves out every branch gcov marks as taken only by an
exception, merges them by file and line (counts added, branches by their
number on the line, as gcovr does), writes the merged report to OUT.json
and prints one line of totals for NAME; with --unrun, also every line and
branch left unrun, by file. The exception branches are dropped here rather
than by gcovr: a header's function instantiated in several test programs
has one copy that runs and others the linker drops, and gcovr would drop
the exception branch only from the copy where gcov could tell.
"""
import json
import sys


def merge(paths):
    files = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
        for entry in report["files"]:
            lines = files.setdefault(entry["file"], {})
            for line in entry["lines"]:
                if line.get("gcovr/noncode"):
                    continue
                number = line["line_number"]
                branches = [b for b in line.get("branches", []) if not b.get("throw")]
                have = lines.get(number)
                if have is None:
                    lines[number] = {"count": line["count"], "branches": [b["count"] for b in branches]}
                    continue
                have["count"] += line["count"]
                for i, b in enumerate(branches):
                    if i < len(have["branches"]):
                        have["branches"][i] += b["count"]
                    else:
                        have["branches"].append(b["count"])
    return files


def main(argv):
    unrun = "--unrun" in argv
    argv = [a for a in argv if a != "--unrun"]
    if len(argv) < 3 or argv[0] in ("-h", "--help"):
        print(__doc__.strip().splitlines()[2])
        return 0 if argv and argv[0] in ("-h", "--help") else 2
    out, name, paths = argv[0], argv[1], argv[2:]
    files = merge(paths)
    lines = covered = branches = taken = 0
    listing = []
    for file in sorted(files):
        missed_lines, missed_branches = [], []
        for number in sorted(files[file]):
            line = files[file][number]
            lines += 1
            covered += line["count"] > 0
            branches += len(line["branches"])
            taken += sum(1 for c in line["branches"] if c > 0)
            if line["count"] == 0:
                missed_lines.append(str(number))
            elif any(c == 0 for c in line["branches"]):
                missed_branches.append(f"{number}({sum(1 for c in line['branches'] if c == 0)})")
        if missed_lines:
            listing.append(f"  {file}: lines {' '.join(missed_lines)}")
        if missed_branches:
            listing.append(f"  {file}: branches not taken at line(count) {' '.join(missed_branches)}")
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"files": [{"file": k, "lines": [dict(line_number=n, **v) for n, v in sorted(l.items())]}
                             for k, l in sorted(files.items())]}, f)

    def part(what, done, total):
        return f"{what} {done}/{total} ({100.0 * done / total:.1f}%)" if total else f"{what} 0/0"

    print(f"{name:>8}: {part('lines', covered, lines)}, {part('branches', taken, branches)}")
    if unrun:
        print("unrun:" if listing else "unrun: nothing")
        for item in listing:
            print(item)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (OSError, ValueError, KeyError) as e:
        print(f"coverage_report.py: {e}", file=sys.stderr)
        sys.exit(2)
