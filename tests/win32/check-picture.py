#!/usr/bin/env python3
"""Checks a screenshot of vemo's main window, frame included, as a PPM.

    python3 tests/win32/check-picture.py window.ppm

The client area is found from the picture itself: the two guide lines meet
at its centre, run to its right edge and up to its top row (the end point,
row 0, not drawn), and the window's frame is as wide at the left, right and
bottom. Inside, every pixel must be white, black or one of the sixty position
colours; the lowest and the highest position's colours must be there. A
picture presented upside down, shifted, scaled or in the wrong channel order
fails one of these.
"""

import sys

WHITE, BLACK = (255, 255, 255), (0, 0, 0)
BALL_COUNT = 60


def position_colour(index):
    # One draw of the world's generator after seeding it with the position.
    state = (index * 214013 + 2531011) & 0xFFFFFFFF
    d = ((state >> 16) & 0x7FFF) % 255
    return (d, (d + 128) % 256, (d + 64) % 256)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or maxval != 255:
        raise ValueError(f"{path}: want an 8-bit binary PPM")
    pixels = data[pos + 1 : pos + 1 + width * height * 3]
    rows = [
        [tuple(pixels[(y * width + x) * 3 : (y * width + x) * 3 + 3]) for x in range(width)]
        for y in range(height)
    ]
    return width, height, rows


def find_centre(width, height, rows):
    """The black pixel with the longest black runs to its right and upward:
    where the guide lines meet. Returns (x, y, run right, run up)."""
    up = [[0] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            if rows[y][x] == BLACK:
                up[y][x] = 1 + (up[y - 1][x] if y else 0)
    best = (0, 0, 0, 0)
    for y in range(height):
        right = 0
        for x in range(width - 1, -1, -1):
            right = right + 1 if rows[y][x] == BLACK else 0
            if min(right, up[y][x]) > min(best[2], best[3]):
                best = (x, y, right, up[y][x])
    return best


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check-picture.py WINDOW.ppm")
    width, height, rows = read_ppm(sys.argv[1])
    failures = []

    cx, cy, run_right, run_up = find_centre(width, height, rows)
    if min(run_right, run_up) < 50:
        sys.exit(f"FAIL no guide lines: longest crossing runs {run_right} right, {run_up} up")
    # The horizontal line ends at the client's right edge, the end point not
    # drawn; the frame is as wide on the left and at the bottom.
    right = cx + run_right
    frame = width - right
    left = frame
    bottom = height - frame
    # The vertical line stops short of row 0; allow that row to be black too.
    tops = [cy - run_up, cy - run_up + 1]
    if cx != left + (right - left) // 2:
        failures.append(f"vertical guide line at x={cx}, client {left}..{right} has its centre "
                        f"at {left + (right - left) // 2}")
    top = next((t for t in tops if cy == t + (bottom - t) // 2), None)
    if top is None:
        failures.append(f"horizontal guide line at y={cy} is not the centre of a client area "
                        f"ending at y={bottom} whose row 1 starts the vertical line")
        top = tops[0]

    allowed = {WHITE, BLACK}
    colours = {position_colour(i): i for i in range(BALL_COUNT)}
    allowed.update(colours)
    seen = set()
    foreign = {}
    for y in range(top, bottom):
        for x in range(left, right):
            pixel = rows[y][x]
            if pixel in colours:
                seen.add(colours[pixel])
            elif pixel not in allowed:
                foreign[pixel] = foreign.get(pixel, 0) + 1
    if foreign:
        worst = sorted(foreign.items(), key=lambda item: -item[1])[:5]
        failures.append(f"{sum(foreign.values())} client pixels in no position colour, "
                        f"e.g. {worst}")
    for index in (0, BALL_COUNT - 1):
        if index not in seen:
            failures.append(f"no pixel of position {index}'s colour {position_colour(index)}")

    print(f"client area {left},{top} to {right},{bottom}; guide lines from {cx},{cy}; "
          f"{len(seen)} of {BALL_COUNT} position colours visible")
    for failure in failures:
        print(f"FAIL {failure}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
