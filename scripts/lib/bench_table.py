#!/usr/bin/env python3
"""The table of scripts/bench from Google Benchmark's JSON files, one per program run.

    bench_table.py FILE.json ...           the Markdown table of every run in the files
    bench_table.py --reported NAME FILE    exit 0 when the file reports benchmark NAME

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
    table(argv[1:])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
