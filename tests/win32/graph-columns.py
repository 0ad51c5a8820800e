#!/usr/bin/env python3
"""Reads which columns of vemo.exe's graph strip are drawn, off a screenshot.

    python3 tests/win32/graph-columns.py STRIP.png

Prints "FIRST-LAST COLOURS CURSOR": the first and the last column holding
any pixel but white, how many of the kinetic and the potential energies'
colours the strip shows (0 to 2), and the first and the last column of the
cursor's colour as "FIRST-LAST" ("none" without one); or "none" when it is
all white. The
graph's columns stand from the strip's left edge, one a frame while the
frames are fewer than its pixels, so at frame N of a run they are 0 to N
(each as many screen columns wide as the screen's density enlarges it).
"""

import sys

from PIL import Image

WHITE = (255, 255, 255)
KINETIC, POTENTIAL = (224, 96, 0), (0, 96, 224)
CURSOR = (224, 0, 32)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: graph-columns.py STRIP.png")
    strip = Image.open(sys.argv[1]).convert("RGB")
    width, height = strip.size
    columns = [[strip.getpixel((x, y)) for y in range(height)] for x in range(width)]
    drawn = [x for x, column in enumerate(columns) if any(p != WHITE for p in column)]
    if not drawn:
        print("none")
        return
    seen = {p for column in columns for p in column}
    colours = sum(colour in seen for colour in (KINETIC, POTENTIAL))
    cursor = [x for x, column in enumerate(columns) if CURSOR in column]
    at = f"{cursor[0]}-{cursor[-1]}" if cursor else "none"
    print(f"{drawn[0]}-{drawn[-1]} {colours} {at}")


if __name__ == "__main__":
    main()
