#!/usr/bin/env python3
"""vemo-sim --csv against its own JSON Lines trace of the same run.

Every column of every row is computed again here, in Python's double
arithmetic, from the trace's single-precision fields (read back exactly with
the C library's strtof), in the order vemo's measures fix:
  kinetic    (0.5 * mass) * ((vx * vx) + (vy * vy))
  potential  (mass * 9.8) * ((y + height div 2) - radius)
  momentum   mass * vx, mass * vy
summed from 0 in the trace's ball order, energy = kinetic + potential, and
the mass being 15 times the radius, as the world creates every ball. Each
value must be the same double, written in its fewest digits.

A run's rows must be the same bytes whether it draws pictures or not (the
frame driver's frames, not the trace's steps), and a run refused after
--csv was read leaves no file behind.

usage: check-numbers-csv.py VEMO_SIM RUNS_DIR
"""
import ctypes
import json
import math
import os
import re
import subprocess
import sys
import tempfile

HEADER = "frame,ms,kinetic,potential,energy,momentum_x,momentum_y"
MASS_PER_RADIUS = 15.0
GRAVITY = 9.8
NUMBER = re.compile(r"-?(inf|nan|[0-9]+(\.[0-9]+)?(e[+-][0-9]+)?)")

libc = ctypes.CDLL(None)
libc.strtof.restype = ctypes.c_float
libc.strtof.argtypes = [ctypes.c_char_p, ctypes.c_void_p]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def single(text):
    """The float that the trace's shortest text stands for, exactly."""
    return float(libc.strtof(text.encode(), None))


def trace_worlds(sim, args):
    out = subprocess.run([sim] + args, check=True, capture_output=True, text=True).stdout
    worlds = []
    for line in out.splitlines():
        record = json.loads(line, parse_float=single)
        # "nan", "inf" and "-inf" come as strings, the numbers as floats.
        balls = [[float(v) for v in ball] for ball in record["balls"]]
        worlds.append((record["call"], record["elapsed"], balls))
    return worlds


def measures(balls, height):
    hh = float(height // 2)
    kinetic = potential = px = py = 0.0
    for x, y, vx, vy, radius in balls:
        mass = MASS_PER_RADIUS * radius
        kinetic += (0.5 * mass) * ((vx * vx) + (vy * vy))
        potential += (mass * GRAVITY) * ((y + hh) - radius)
        px += mass * vx
        py += mass * vy
    return [kinetic, potential, kinetic + potential, px, py]


def digits(text):
    """The significant digits of a number's text."""
    mantissa = text.lstrip("-").split("e")[0].replace(".", "")
    return mantissa.strip("0")


def same(value, text):
    if not NUMBER.fullmatch(text):
        return False
    read = float(text)
    if math.isnan(value):
        return math.isnan(read)
    if read != value or math.copysign(1, read) != math.copysign(1, value):
        return False
    return math.isinf(value) or digits(text) == digits(repr(value))


def csv_rows(sim, args, path):
    result = subprocess.run([sim] + args + ["--csv", path], capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(args)}: exit code {result.returncode}: {result.stderr.strip()}")
        return None
    if not any(line.startswith("vemo-sim: wrote " + path) for line in result.stdout.splitlines()):
        fail(f"{' '.join(args)}: said {result.stdout!r}")
    with open(path, "rb") as f:
        return f.read()


def check(sim, work, name, args, height):
    path = os.path.join(work, name + ".csv")
    text = csv_rows(sim, args, path)
    if text is None:
        return
    lines = text.decode().split("\n")
    if lines[-1] != "":
        fail(f"{name}: the last row has no line end")
    lines = lines[:-1]
    if lines[0] != HEADER:
        fail(f"{name}: header {lines[0]!r}")
    worlds = trace_worlds(sim, args)[1:]  # call 0 is the world before any step
    if len(lines) - 1 != len(worlds):
        fail(f"{name}: {len(lines) - 1} rows for {len(worlds)} steps")
        return
    for line, (call, elapsed, balls) in zip(lines[1:], worlds):
        fields = line.split(",")
        expected = [str(call - 1), str(elapsed)]
        if fields[:2] != expected:
            fail(f"{name}: row {fields[:2]}, not {expected}")
            return
        for column, value, written in zip(HEADER.split(",")[2:], measures(balls, height),
                                          fields[2:]):
            if not same(value, written):
                fail(f"{name}: frame {call - 1} {column} is {written}, not {value!r}")
                return
    drawn = csv_rows(sim, args + ["--png", os.path.join(work, "last.png")],
                     os.path.join(work, name + "-drawn.csv"))
    if drawn != text:
        fail(f"{name}: the rows differ when the run draws its pictures")
    print(f"{name}: {len(worlds)} rows as computed from the trace, drawn or not")


def record_height(path):
    with open(path) as f:
        words = f.readline().split()
    return int(words[words.index("size") + 2])


def main():
    sim, runs = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        # An odd height: the floor at -(151 div 2).
        check(sim, work, "fresh", ["--seed", "5", "--size", "200x151", "--frames", "400",
                                   "--frame-ms", "16"], 151)
        # Steps of every length, the bounded one among them.
        check(sim, work, "elapsed", ["--seed", "9", "--elapsed", "0,5,1000:3000:37,2999"], 341)
        # Resized after its last frame: the replay's last picture is a
        # redraw that steps nothing, and so has no row.
        redrawn = os.path.join(work, "redrawn.txt")
        with open(redrawn, "w") as f:
            f.write("vemo-record 1 seed 5 size 60 40\n")
            f.write("".join(f"{ms}\n" for ms in range(0, 321, 16)))
            f.write("size 80 50\n")
        check(sim, work, "redrawn", ["--replay", redrawn], 40)
        for record in ["interaction-seed-5.vemorun", "changed-qt-seed-5-frame-ms-16.vemorun"]:
            path = os.path.join(runs, record)
            check(sim, work, record, ["--replay", path], record_height(path))

        # Refused after --csv was read: no CSV, no temporary file.
        out = os.path.join(work, "refused.csv")
        result = subprocess.run([sim, "--replay", os.path.join(work, "missing.vemorun"),
                                 "--csv", out], capture_output=True, text=True)
        if result.returncode != 2:
            fail(f"a missing record: exit code {result.returncode}")
        left = [f for f in os.listdir(work) if f.startswith("refused.csv")]
        if left:
            fail(f"a missing record left {left}")
    if failures:
        sys.exit(1)
    print("every row is what the trace's balls give")


if __name__ == "__main__":
    main()
