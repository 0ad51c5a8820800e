#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/.

The seeds are kept in the repository; run this again only after changing a
target's input layout (described at the top of each *_fuzz.cpp), then check
the new seeds in. The fuzzers start from these and grow their own corpus in
build/fuzz, which is never checked in.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

NAN = float("nan")
INF = float("inf")


def u8(v):
    return struct.pack("<B", v)


def u16(v):
    return struct.pack("<H", v)


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def i32(v):
    return struct.pack("<i", v)


def f32(v):
    return struct.pack("<f", v)


def f32bits(bits):
    return struct.pack("<I", bits)


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# -- step: flags, box, lastTime, balls, calls ---------------------------------


def ball(radius, x, y, vx=0.0, vy=0.0, mass=None):
    return f32(radius) + f32(radius * 15 if mass is None else mass) + f32(x) + f32(y) + f32(vx) + f32(vy)


def calls(*elapsed):
    out = b""
    for e in elapsed:
        if isinstance(e, float):
            out += u8(1) + f32(e)  # the float as given
        else:
            out += u8(0) + u32(e)  # a millisecond count
    return out


def step_seed(flags, width, height, last_time, balls, *elapsed):
    return u8(flags) + i32(width) + i32(height) + f32(last_time) + u8(len(balls)) + b"".join(balls) + calls(*elapsed)


def spread(count, width, height):
    """Balls where creation would put them: whole numbers inside the box."""
    out = []
    for k in range(count):
        x = (k * 97) % width - width // 2
        y = (k * 61) % height - height // 2
        out.append(ball(5 + k % 12, float(x), float(y)))
    return out


write("step", "sixty_balls_frames", step_seed(1, 384, 341, 0.0, spread(60, 384, 341), *range(16, 16 * 33, 16)))
write("step", "stall_and_wrap", step_seed(1, 400, 400, 0.0, spread(60, 400, 400),
                                          16, 32, 5000, 5016, 4294967295, 4294967280, 16, 4294967295))
write("step", "hand_built_unreserved", step_seed(0, 200, 100, 0.0, spread(8, 200, 100), 1, 2, 3, 100, 99))
write("step", "empty_world", step_seed(1, 400, 400, 0.0, [], 0, 16, 16, 32))
write("step", "coincident_pair", step_seed(1, 100, 100, 0.0,
                                           [ball(10, 0, 0, 1, 0), ball(10, 0, 0, -1, 0), ball(5, 0, 0)], 16, 32, 48))
write("step", "non_finite_balls", step_seed(1, 300, 300, 0.0,
                                            [ball(NAN, 0, 0), ball(10, INF, -INF), ball(10, 0, 0, NAN, INF),
                                             ball(-0.0, -0.0, 1e-45, 3.4e38, -3.4e38), ball(10, 5, 5, mass=0.0),
                                             ball(1e30, 1e30, -1e30, 1e20, 1e20)],
                                            16, 32, NAN, INF, -INF, -16.0, 1e-45, 3.4e38))
write("step", "odd_boxes", step_seed(1, -2147483648, 2147483647, NAN, spread(4, 50, 50), 16, 32))
write("step", "zero_box_late_clock", step_seed(0, 0, 0, 1.6777216e7, spread(5, 10, 10),
                                               1677721600, 1677721601, 1677721616, 16777216, 0))

# -- frame: wall seed, first clock reading, operations -------------------------


def size_bits(pixels):
    """The u16 whose side() is `pixels` (0 to 4095)."""
    assert 0 <= pixels < 4096
    return pixels


def frame(width, height, advance):
    return u8(0) + u16(size_bits(width)) + u16(size_bits(height)) + u32(advance)


def set_ball(position, x, y, radius):
    return u8(1) + u8(position) + f32(x) + f32(y) + f32(radius)


def add_ball(x, y, radius):
    return u8(2) + f32(x) + f32(y) + f32(radius)


REMOVE = u8(3)
DESTROY = u8(4)

write("frame", "window_life", u32(1) + u32(1000) + frame(384, 341, 0) + b"".join(frame(384, 341, 16) for _ in range(5))
      + frame(384, 341, 4000) + frame(1000, 800, 16) + frame(1, 1, 16) + frame(0, 0, 16) + frame(200, 150, 100))
write("frame", "starts_when_not_empty", u32(7) + u32(0) + frame(0, 0, 0) + frame(0, 300, 5) + frame(160, 90, 5)
      + frame(3000, 20, 16) + frame(20, 3000, 16))
write("frame", "runaway_balls", u32(1) + u32(50) + frame(300, 200, 0)
      + set_ball(0, NAN, 0, 10) + set_ball(1, INF, -INF, 10) + set_ball(2, 0, 0, 1e30)
      + set_ball(3, 2147483647.0, -2147483648.0, 16) + set_ball(4, 5e9, 5e9, -5) + set_ball(5, 0, 0, NAN)
      + frame(300, 200, 16) + frame(301, 201, 16))
write("frame", "list_changes", u32(3) + u32(100) + frame(120, 120, 0) + REMOVE + REMOVE + add_ball(0, 0, 50)
      + add_ball(-60, 60, 0.5) + frame(120, 120, 16) + DESTROY + frame(120, 120, 16) + add_ball(1, 1, 3)
      + frame(64, 64, 16))
write("frame", "clock_wraps", u32(0xFFFFFFFF) + u32(0xFFFFFF00) + frame(250, 250, 0) + frame(250, 250, 0x200)
      + frame(250, 250, 0xFFFFFFF0) + frame(250, 250, 0x7FFFFFFF) + frame(250, 250, 0x80000000))

# -- sim_options: NUL-separated arguments ---------------------------------------


def args(*words):
    return b"\0".join(w.encode() for w in words)


write("sim_options", "trace", args("--seed", "1", "--size", "400x400", "--elapsed", "0:1000:16"))
write("sim_options", "defaults", b"")
write("sim_options", "help", args("--help"))
write("sim_options", "frames", args("--frames", "3", "--frame-ms", "16", "--png", "last.png", "--gif", "a.gif"))
write("sim_options", "list_edges", args("--elapsed", "4294967290:4294967295:4,7,0,16:16:1"))
write("sim_options", "too_many_frames", args("--frames", "4294967295", "--frame-ms", "2"))
write("sim_options", "bad_size", args("--size", "0x5"))
write("sim_options", "mixed", args("--elapsed", "5", "--frames", "3"))
write("sim_options", "missing_value", args("--seed"))
write("sim_options", "replay", args("--replay", "run.txt", "--png", "last.png"))
write("sim_options", "empty_values", args("--png", "", "--size", "x", "--elapsed", ",:"))

# -- record: the bytes of a record file ------------------------------------------

HEADER = b"vemo-record 1 seed 5 size 120 90\n"
write("record", "steady", HEADER + b"".join(b"%d\n" % (16 * k) for k in range(20)))
write("record", "resized", HEADER + b"0\n17\nsize 150 70\n33\n50\nsize 60 40\n")
write("record", "cut_by_a_kill", HEADER + b"0\n16\n3")
write("record", "windows_line_ends", HEADER.replace(b"\n", b"\r\n") + b"0\r\n16\r\n")
write("record", "other_version", b"vemo-record 3 seed 5 size 120 90\n0\n")
# Version 2: checkpoints and pointer inputs, well formed and not.
HEADER2 = b"vemo-record 2 seed 5 size 120 90\n"
write("record", "checkpoints", HEADER2 + b"0\ncheck 0 0123456789abcdef\n16\n32\n"
      b"check 2 fedcba9876543210\n")
write("record", "checkpoints_out_of_order", HEADER2 + b"0\n16\ncheck 1 0123456789abcdef\n"
      b"check 0 0123456789abcdef\ncheck 1 0123456789abcdef\ncheck 9 0123456789abcdef\n")
write("record", "inputs", HEADER2 + b"0\ngrab 1 0 59 0x1.8p+7 -0x1.999999999999ap-4\n"
      b"move 1 0 0x0p+0 0x1p+16\ngrab 1 15 0 -0x0p+0 0x0.0000000000001p-1022\n16\n"
      b"size 9 9\nrelease 2 0\ndrop 2 15\n32\ncheck 2 0123456789abcdef\n")
write("record", "inputs_wrong", HEADER2 + b"0\nmove 1 0 0x1p+3 inf\ngrab 1 16 60 8.0 0x1P+3\n"
      b"release 0 0\ngrab 2 0 1 0x1p+3 0x1p+3\n16\n")
write("record", "out_of_range", HEADER + b"0\n4294967296\nsize 0 16385\n")
write("record", "clock_wraps", HEADER + b"4294967000\n4294967295\n0\n200\n")
