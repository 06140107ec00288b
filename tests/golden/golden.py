#!/usr/bin/env python3
"""Golden traces: fixed orv-sim runs whose every pass is compared, field by
field, with a trace recorded earlier, so that a change that alters what the
game does cannot pass unnoticed.

One run per script in scripts/: the script is orv-sim's input, and its header
lines say how to run it:

    # options: --passes 400 --seed 3 [--editor] [--pass-ms 16]
    # expect: TEXT       (update refuses a trace that no longer contains TEXT)

Each run plays on a fresh copy of the data folder (never data/ itself) and its
golden trace is NAME.jsonl.gz beside this file.

    golden.py check --sim build/orv-sim [--run NAME]...   compare (the test)
    golden.py update --sim build/orv-sim [--run NAME]...  record anew (on purpose)
"""

import argparse
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "scripts")
DATA = os.path.join(HERE, "..", "..", "data")


class Run:
    def __init__(self, name):
        self.name = name
        self.script = os.path.join(SCRIPTS, name + ".txt")
        self.golden = os.path.join(HERE, name + ".jsonl.gz")
        self.options = []
        self.expects = []
        with open(self.script, encoding="utf-8") as f:
            for line in f:
                if line.startswith("# options:"):
                    self.options += line.split(":", 1)[1].split()
                elif line.startswith("# expect:"):
                    self.expects.append(line.split(":", 1)[1].strip())
        if "--passes" not in self.options:
            sys.exit(f"{self.script}: no '# options: --passes N' line")


def all_runs():
    return sorted(n[:-4] for n in os.listdir(SCRIPTS) if n.endswith(".txt"))


def record(sim, run):
    """The trace lines of one run, on a copy of the data folder."""
    with tempfile.TemporaryDirectory(prefix="orv-golden-") as work:
        data = os.path.join(work, "data")
        shutil.copytree(DATA, data)
        trace = os.path.join(work, "trace.jsonl")
        cmd = [sim, "--data", data, "--input", run.script, "--trace", trace] + run.options
        # The editor's autosaves go to the run's own folder, never the user's.
        env = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "state"))
        done = subprocess.run(cmd, capture_output=True, text=True, env=env)
        if done.returncode != 0:
            sys.exit(f"{run.name}: orv-sim failed ({done.returncode}): {done.stderr.strip()}")
        with open(trace, encoding="utf-8") as f:
            lines = f.read().splitlines()
        # A trace must not depend on where it was recorded.
        for i, line in enumerate(lines):
            if work in line:
                sys.exit(f"{run.name}: pass {i} holds the temporary path {work}")
        return lines


def first_difference(want, got, path="(the pass)"):
    """(field, golden value, value now) of the first difference, or None."""
    if type(want) is not type(got):
        return path, want, got
    if isinstance(want, dict):
        for key in want:
            inner = key if path == "(the pass)" else f"{path}.{key}"
            if key not in got:
                return inner, want[key], "(missing)"
            found = first_difference(want[key], got[key], inner)
            if found:
                return found
        for key in got:
            if key not in want:
                return key if path == "(the pass)" else f"{path}.{key}", "(missing)", got[key]
        return None
    if isinstance(want, list):
        for i, (w, g) in enumerate(zip(want, got)):
            found = first_difference(w, g, f"{path}[{i}]")
            if found:
                return found
        if len(want) != len(got):
            return f"{path} (number of entries)", len(want), len(got)
        return None
    if want != got:
        return path, want, got
    return None


def short(value):
    text = json.dumps(value)
    return text if len(text) <= 200 else text[:200] + "..."


def check(sim, run):
    with gzip.open(run.golden, "rt", encoding="utf-8") as f:
        want = f.read().splitlines()
    got = record(sim, run)
    for i, (w, g) in enumerate(zip(want, got)):
        if w == g:
            continue
        found = first_difference(json.loads(w), json.loads(g))
        field, w_value, g_value = found if found else ("(text)", w, g)
        print(f"{run.name}: pass {i} differs first, in field {field}:\n"
              f"  golden: {short(w_value)}\n  now:    {short(g_value)}")
        return False
    if len(want) != len(got):
        print(f"{run.name}: the golden trace has {len(want)} passes, the run now {len(got)}")
        return False
    print(f"{run.name}: {len(got)} passes equal")
    return True


def update(sim, run):
    lines = record(sim, run)
    text = "\n".join(lines) + "\n"
    for expect in run.expects:
        if expect not in text:
            sys.exit(f"{run.name}: the trace no longer contains {expect!r}; the script needs a change")
    # mtime 0 and no file name: the same trace always gives the same bytes.
    with open(run.golden, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0, compresslevel=9) as f:
            f.write(text.encode("utf-8"))
    print(f"{run.name}: {len(lines)} passes recorded in {os.path.relpath(run.golden)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["check", "update"])
    parser.add_argument("--sim", required=True, help="the orv-sim program")
    parser.add_argument("--run", action="append", help="a run (script name without .txt); default: all")
    args = parser.parse_args()
    runs = [Run(name) for name in (args.run or all_runs())]
    if args.command == "update":
        for run in runs:
            update(args.sim, run)
        return 0
    results = [check(args.sim, run) for run in runs]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
