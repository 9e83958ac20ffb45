#!/usr/bin/env python3
"""The table of scripts/bench from Google Benchmark's JSON files, one per program run.

    bench_table.py FILE.json ...           the Markdown table of every run in the files
    bench_table.py --reported NAME FILE    exit 0 when the file reports benchmark NAME
    bench_table.py --errors FILE ...       the benchmarks the files report with an error, one a line
    bench_table.py --missing NAMES FILE ...
                                           of the case names in the file NAMES, one a line, those
                                           no file reports, one a line
    bench_table.py --smallest [PICKED]     of the case names on the standard input (a program's
                                           --benchmark_list_tests), a filter of each case at its
                                           smallest size; with PICKED, their names into that file

Each FILE.json has a FILE.bin beside it naming its program. A program that stopped early leaves its
file cut short: the runs reported before the cut are read.
"""
import json
import os
import re
import sys


def runs(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return []
    try:
        return json.loads(text).get("benchmarks", [])
    except ValueError:
        pass
    # Cut short: every whole object of the list "benchmarks", up to the last one written.
    start = text.find('"benchmarks"')
    if start < 0:
        return []
    start = text.find("[", start)
    found = []
    decoder = json.JSONDecoder()
    i = start + 1
    while True:
        m = re.compile(r"\s*,?\s*").match(text, i)
        i = m.end()
        if i >= len(text) or text[i] != "{":
            break
        try:
            obj, i = decoder.raw_decode(text, i)
        except ValueError:
            break
        found.append(obj)
    return found


def reported(name, path):
    return any(r.get("run_name", r.get("name")) == name for r in runs(path))


def missing(names_path, paths):
    with open(names_path, encoding="utf-8") as f:
        names = [l.strip() for l in f if l.strip()]
    seen = set()
    for path in paths:
        for r in runs(path):
            seen.add(r.get("run_name", r.get("name")))
    for name in names:
        if name not in seen:
            print(name)


def errors(paths):
    for path in paths:
        for r in runs(path):
            if r.get("error_occurred"):
                print("%s: %s" % (r.get("name", ""), r.get("error_message", "")))


def smallest(names, picked_path=None):
    """A case's name is its family's, then its arguments and settings, "/" between them. An unnamed
    number is a size (Arg, Range); a named one (ArgName's "name:value", threads:N) or a word (a
    captured case) tells cases apart. Of the cases alike but in their sizes, the smallest runs."""
    chosen = {}
    for name in names:
        parts = name.split("/")
        sizes = tuple(int(p) for p in parts[1:] if re.fullmatch(r"-?\d+", p))
        case = tuple(p for p in parts[1:] if not re.fullmatch(r"-?\d+", p))
        key = (parts[0], case)
        if key not in chosen or sizes < chosen[key][0]:
            chosen[key] = (sizes, name)
    picked = sorted(n for _, n in chosen.values())
    if picked_path:
        with open(picked_path, "w", encoding="utf-8") as f:
            f.writelines(n + "\n" for n in picked)
    print("^(" + "|".join(escape(n) for n in picked) + ")$" if picked else "^$")


def escape(name):
    """A case's name as a POSIX extended expression, which Google Benchmark's filter is: its special
    characters escaped and nothing else (Python's re.escape escapes a blank too, and "\\ " is no
    expression Google Benchmark takes: the case with a blank in its name listed nothing)."""
    return "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in name)


def table(paths):
    print("| binary | benchmark | time | unit | ratio to anchor | note |")
    print("|---|---|---:|---|---:|---|")
    for path in paths:
        binfile = os.path.splitext(path)[0] + ".bin"
        try:
            with open(binfile, encoding="utf-8") as f:
                binary = f.read().strip()
        except OSError:
            binary = "?"
        for r in runs(path):
            # Repeated runs: the mean and the median stand for them; the spread is in the JSON.
            if r.get("run_type") == "aggregate" and r.get("aggregate_name") not in ("mean", "median"):
                continue
            ratio = r.get("ratio to anchor")
            ratio = "" if ratio is None else "%.3f" % ratio
            note = r.get("error_message", "") if r.get("error_occurred") else ""
            print("| %s | %s | %.1f | %s | %s | %s |" % (binary, r.get("name", ""), r.get("real_time", 0.0),
                                                       r.get("time_unit", ""), ratio, note))


def main(argv):
    if len(argv) == 4 and argv[1] == "--reported":
        return 0 if reported(argv[2], argv[3]) else 1
    if len(argv) >= 3 and argv[1] == "--missing":
        missing(argv[2], argv[3:])
        return 0
    if len(argv) >= 2 and argv[1] == "--errors":
        errors(argv[2:])
        return 0
    if len(argv) in (2, 3) and argv[1] == "--smallest":
        smallest([l.strip() for l in sys.stdin if l.strip()], argv[2] if len(argv) == 3 else None)
        return 0
    table(argv[1:])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
