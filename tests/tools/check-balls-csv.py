#!/usr/bin/env python3
"""vemo-sim --balls-csv against its own JSON Lines trace of the same run.

The table must hold the balls of the trace's last call, each value the same
single-precision float (read back exactly with the C library's strtof) in
its fewest significant digits, the mass 15 times the radius as the world
creates every ball. Its rows go by the balls' identities, the index of
each among the balls created: the trace lists the created world (call 0)
in that order, and a ball keeps its radius for life, so each row's radius
is the one its identity was created with, and a run of no step gives the
created world row for row.

The table is the same bytes whether the run draws pictures, writes --csv
too or makes a clip, and a run refused after --balls-csv was read leaves no
file behind.

usage: check-balls-csv.py VEMO_SIM RUNS_DIR
"""
import ctypes
import json
import os
import re
import subprocess
import sys
import tempfile

HEADER = "ball,x,y,vx,vy,radius,mass"
MASS_PER_RADIUS = 15.0
NUMBER = re.compile(r"-?(inf|nan|[0-9]+(\.[0-9]+)?(e[+-][0-9]+)?)")

libc = ctypes.CDLL(None)
libc.strtof.restype = ctypes.c_float
libc.strtof.argtypes = [ctypes.c_char_p, ctypes.c_void_p]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def single(text):
    """The float that a shortest text stands for, exactly."""
    return float(libc.strtof(text.encode(), None))


def trace_worlds(sim, args):
    out = subprocess.run([sim] + args, check=True, capture_output=True, text=True).stdout
    worlds = []
    for line in out.splitlines():
        record = json.loads(line, parse_float=single)
        worlds.append([[float(v) for v in ball] for ball in record["balls"]])
    return worlds


def digits(text):
    """The significant digits of a number's text."""
    mantissa = text.lstrip("-").split("e")[0].replace(".", "")
    return mantissa.strip("0")


def shortest_digits(value):
    """The fewest significant digits that read back as the float `value`,
    the closest such decimal: the value rounded to n digits, for the least
    n that reads back."""
    for n in range(1, 10):
        text = "%.*e" % (n - 1, value)
        if single(text) == value:
            return digits(text)
    raise AssertionError(value)


def same(value, text):
    if not NUMBER.fullmatch(text):
        return False
    if value != value:
        return text == "nan"
    if text in ("inf", "-inf"):
        return single(text) == value
    return single(text) == value and digits(text) == shortest_digits(value)


def table(sim, args, path):
    result = subprocess.run([sim] + args + ["--balls-csv", path], capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(args)}: exit code {result.returncode}: {result.stderr.strip()}")
        return None
    if not any(line.startswith("vemo-sim: wrote " + path) for line in result.stdout.splitlines()):
        fail(f"{' '.join(args)}: said {result.stdout!r}")
    with open(path, "rb") as f:
        return f.read()


def check(sim, work, name, args, still=False):
    path = os.path.join(work, name + ".csv")
    text = table(sim, args, path)
    if text is None:
        return
    lines = text.decode().split("\n")
    if lines[-1] != "":
        fail(f"{name}: the last row has no line end")
    lines = lines[:-1]
    if lines[0] != HEADER:
        fail(f"{name}: header {lines[0]!r}")
    worlds = trace_worlds(sim, args)
    created, last = worlds[0], worlds[-1]
    rows = [line.split(",") for line in lines[1:]]
    if len(rows) != len(last):
        fail(f"{name}: {len(rows)} rows for {len(last)} balls")
        return
    if [row[0] for row in rows] != [str(k) for k in range(len(last))]:
        fail(f"{name}: the identities are {[row[0] for row in rows]}")
        return
    unmatched = sorted(map(tuple, last))
    for row in rows:
        ball = int(row[0])
        values = [single(v) for v in row[1:]]
        x, y, vx, vy, radius, mass = values
        for column, value, written in zip(HEADER.split(",")[1:], values, row[1:]):
            if not same(value, written):
                fail(f"{name}: ball {ball} {column} is {written}, not the float's shortest")
                return
        if radius != created[ball][4]:
            fail(f"{name}: ball {ball} has radius {radius}, created with {created[ball][4]}")
            return
        if mass != MASS_PER_RADIUS * radius:
            fail(f"{name}: ball {ball} has mass {mass} for radius {radius}")
            return
        if still and [x, y, vx, vy, radius] != created[ball]:
            fail(f"{name}: ball {ball} is not the created world's")
            return
        if (x, y, vx, vy, radius) not in unmatched:
            fail(f"{name}: ball {ball} is none of the last call's balls")
            return
        unmatched.remove((x, y, vx, vy, radius))
    for extra, label in [(["--png", os.path.join(work, "last.png")], "drawn"),
                         (["--csv", os.path.join(work, name + "-numbers.csv")], "with --csv")]:
        again = table(sim, args + extra, os.path.join(work, name + "-again.csv"))
        if again != text:
            fail(f"{name}: the table differs {label}")
    print(f"{name}: {len(rows)} balls as the trace's last call holds them, by identity")
    return text


def main():
    sim, runs = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        # No step: the created world, in the order it was created.
        check(sim, work, "created", ["--seed", "3", "--elapsed", "0"], still=True)
        check(sim, work, "fresh", ["--seed", "5", "--size", "200x151", "--frames", "400",
                                   "--frame-ms", "16"])
        check(sim, work, "elapsed", ["--seed", "9", "--elapsed", "0,5,1000:3000:37,2999"])
        interaction = os.path.join(runs, "interaction-seed-5.vemorun")
        replayed = check(sim, work, "interaction", ["--replay", interaction])
        path = os.path.join(runs, "changed-qt-seed-5-frame-ms-16.vemorun")
        check(sim, work, "changed", ["--replay", path])
        # A clip replays its stretch; the table is still the whole run's last.
        clipped = table(sim, ["--replay", interaction, "--gif", os.path.join(work, "c.gif"),
                              "--from", "1", "--to", "2"], os.path.join(work, "clipped.csv"))
        if clipped != replayed:
            fail("the table differs when the run makes a clip")

        # Refused after --balls-csv was read: no table, no --csv, and no
        # temporary file of either.
        table_out = os.path.join(work, "refused.csv")
        numbers_out = os.path.join(work, "refused-numbers.csv")
        for args in [["--replay", os.path.join(work, "missing.vemorun"),
                      "--balls-csv", table_out, "--csv", numbers_out],
                     ["--seed", "1", "--csv", numbers_out,
                      "--balls-csv", os.path.join(work, "no", "such.csv")],
                     ["--seed", "1", "--balls-csv", table_out,
                      "--csv", os.path.join(work, "no", "such.csv")]]:
            result = subprocess.run([sim] + args, capture_output=True, text=True)
            if result.returncode != 2:
                fail(f"{args}: exit code {result.returncode}")
            left = [f for f in os.listdir(work) if f.startswith("refused")]
            if left:
                fail(f"{args}: left {left}")
    if failures:
        sys.exit(1)
    print("every table is what the trace's balls give")


if __name__ == "__main__":
    main()
