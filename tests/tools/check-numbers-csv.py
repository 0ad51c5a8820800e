#!/usr/bin/env python3
"""vemo-sim --csv and --balls-csv against its own JSON Lines trace of the
same run.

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

With "balls", the table of --balls-csv instead: the balls of the trace's
last call, each value the same single-precision float in its fewest
significant digits, the mass 15 times the radius. Its rows go by the balls'
identities, the index of each among the balls created: the trace lists the
created world (call 0) in that order, and a ball keeps its radius for life,
so each row's radius is the one its identity was created with, and a run of
no step gives the created world row for row. The table is the same bytes
whether the run draws pictures, writes --csv too or makes a clip, and a run
refused after --balls-csv was read leaves neither file behind.

usage: check-numbers-csv.py VEMO_SIM RUNS_DIR [balls]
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
BALLS_HEADER = "ball,x,y,vx,vy,radius,mass"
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


def shortest_float_digits(value):
    """The fewest significant digits that read back as the float `value`,
    the closest such decimal: the value rounded to n digits, for the least
    n that reads back."""
    for n in range(1, 10):
        text = "%.*e" % (n - 1, value)
        if single(text) == value:
            return digits(text)
    raise AssertionError(value)


def same(value, text, is_float=False):
    """Whether `text` is the shortest text of the double (or float) `value`."""
    if not NUMBER.fullmatch(text):
        return False
    read = single(text) if is_float else float(text)
    if math.isnan(value):
        return math.isnan(read)
    if read != value or math.copysign(1, read) != math.copysign(1, value):
        return False
    shortest = shortest_float_digits(value) if is_float else digits(repr(value))
    return math.isinf(value) or digits(text) == shortest


def csv_rows(sim, args, path, option="--csv"):
    result = subprocess.run([sim] + args + [option, path], capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(args)}: exit code {result.returncode}: {result.stderr.strip()}")
        return None
    if not any(line.startswith("vemo-sim: wrote " + path) for line in result.stdout.splitlines()):
        fail(f"{' '.join(args)}: said {result.stdout!r}")
    with open(path, "rb") as f:
        return f.read()


def refused_leaving_nothing(sim, work, args, prefix):
    """vemo-sim refuses `args` with exit code 2, leaving no file of `prefix`
    in `work`, nor a temporary one."""
    result = subprocess.run([sim] + args, capture_output=True, text=True)
    if result.returncode != 2:
        fail(f"{args}: exit code {result.returncode}")
    left = [f for f in os.listdir(work) if f.startswith(prefix)]
    if left:
        fail(f"{args}: left {left}")


def written_table(sim, work, name, args, option, header):
    """The file's bytes and its lines, once its header and line ends are
    checked; None when it was not written."""
    path = os.path.join(work, name + ".csv")
    text = csv_rows(sim, args, path, option)
    if text is None:
        return None
    lines = text.decode().split("\n")
    if lines[-1] != "":
        fail(f"{name}: the last row has no line end")
    lines = lines[:-1]
    if lines[0] != header:
        fail(f"{name}: header {lines[0]!r}")
    return text, lines


def check(sim, work, name, args, height):
    written = written_table(sim, work, name, args, "--csv", HEADER)
    if written is None:
        return
    text, lines = written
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


def check_balls(sim, work, name, args, still=False):
    written = written_table(sim, work, name, args, "--balls-csv", BALLS_HEADER)
    if written is None:
        return None
    text, lines = written
    worlds = trace_worlds(sim, args)
    created, last = worlds[0][2], worlds[-1][2]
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
        for column, value, written in zip(BALLS_HEADER.split(",")[1:], values, row[1:]):
            if not same(value, written, is_float=True):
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
        again = csv_rows(sim, args + extra, os.path.join(work, name + "-again.csv"), "--balls-csv")
        if again != text:
            fail(f"{name}: the table differs {label}")
    print(f"{name}: {len(rows)} balls as the trace's last call holds them, by identity")
    return text


def main_balls(sim, runs):
    with tempfile.TemporaryDirectory() as work:
        # No step: the created world, in the order it was created.
        check_balls(sim, work, "created", ["--seed", "3", "--elapsed", "0"], still=True)
        check_balls(sim, work, "fresh", ["--seed", "5", "--size", "200x151", "--frames", "400",
                                   "--frame-ms", "16"])
        check_balls(sim, work, "elapsed", ["--seed", "9", "--elapsed", "0,5,1000:3000:37,2999"])
        interaction = os.path.join(runs, "interaction-seed-5.vemorun")
        replayed = check_balls(sim, work, "interaction", ["--replay", interaction])
        path = os.path.join(runs, "changed-qt-seed-5-frame-ms-16.vemorun")
        check_balls(sim, work, "changed", ["--replay", path])
        # A clip replays its stretch; the table is still the whole run's last.
        clipped = csv_rows(sim, ["--replay", interaction, "--gif", os.path.join(work, "c.gif"),
                                 "--from", "1", "--to", "2"], os.path.join(work, "clipped.csv"),
                           "--balls-csv")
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
            refused_leaving_nothing(sim, work, args, "refused")
    return "every table is what the trace's balls give"


def record_height(path):
    with open(path) as f:
        words = f.readline().split()
    return int(words[words.index("size") + 2])


def main_numbers(sim, runs):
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
        refused_leaving_nothing(sim, work, ["--replay", os.path.join(work, "missing.vemorun"),
                                            "--csv", os.path.join(work, "refused.csv")],
                                "refused.csv")
    return "every row is what the trace's balls give"


def main():
    sim, runs = sys.argv[1], sys.argv[2]
    balls = sys.argv[3:] == ["balls"]
    said = main_balls(sim, runs) if balls else main_numbers(sim, runs)
    if failures:
        sys.exit(1)
    print(said)


if __name__ == "__main__":
    main()
