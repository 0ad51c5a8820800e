#!/usr/bin/env python3
"""Finds the colour squares of vemo.exe's graph legend, off a screenshot.

    python3 tests/win32/legend-swatches.py LEGEND.png SIDE

Prints, for each series of the legend in its order (kinetic, potential,
total energy, the momentum's x and y, the frame's cursor), the left column
of the first square SIDE pixels on a side filled with that colour alone,
or "none" where there is none: squares in legend order stand left to
right, so the columns printed increase.
"""

import sys

from PIL import Image

LEGEND = [
    (224, 96, 0),  # kinetic
    (0, 96, 224),  # potential
    (0, 0, 0),  # total
    (160, 0, 160),  # momentum x
    (0, 144, 112),  # momentum y
    (224, 0, 32),  # the frame's cursor
]


def square_at(pixels, width, height, x, y, side, colour):
    if x + side > width or y + side > height:
        return False
    return all(pixels[i, j] == colour for i in range(x, x + side) for j in range(y, y + side))


def first_square(pixels, width, height, side, colour):
    for x in range(width):
        for y in range(height):
            if pixels[x, y] == colour and square_at(pixels, width, height, x, y, side, colour):
                return str(x)
    return "none"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: legend-swatches.py LEGEND.png SIDE")
    legend = Image.open(sys.argv[1]).convert("RGB")
    side = int(sys.argv[2])
    width, height = legend.size
    pixels = legend.load()
    print(" ".join(first_square(pixels, width, height, side, colour) for colour in LEGEND))


if __name__ == "__main__":
    main()
