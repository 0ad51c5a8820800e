#!/usr/bin/env python3
"""Reads the check marks of an open menu off a screenshot of its popup.

    python3 tests/win32/menu-marks.py POPUP.png ITEMS

Prints "yes" or "no" for each of the ITEMS items, top to bottom, on one
line, or fails when the popup does not hold that many. Wine draws a popup menu of text items at 96 DPI in a 3-pixel frame,
every item as tall as the others, its check mark in the first 12 columns
inside the frame and its text after them; a mark is there when those
columns hold pixels of another colour than the item's background, which
is the item's first column inside the frame (the highlighted item's
colour too). No other process can ask Wine for a menu's state: its menus
live in the memory of the program that made them.
"""

import sys

from PIL import Image

FRAME = 3
MARK_COLUMNS = 12
# A mark is a few pixels wide and tall; a stray pixel of the frame's edge is not.
MARK_PIXELS = 4
# Plain rows that part two items' text; fewer part a letter from its underline.
GAP_ROWS = 4


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: menu-marks.py POPUP.png ITEMS")
    picture = Image.open(sys.argv[1]).convert("RGB")
    items = int(sys.argv[2])
    width, height = picture.size
    inside = height - 2 * FRAME
    if items < 1 or inside % items != 0 or width < 2 * FRAME + MARK_COLUMNS:
        sys.exit(f"FAIL a popup of {width}x{height} does not hold {items} items of one height")
    item_height = inside // items

    def plain_row(y):
        row = [picture.getpixel((x, y)) for x in range(FRAME, width - FRAME)]
        return all(pixel == row[0] for pixel in row)

    def text_blocks(top, rows):
        if not (plain_row(top) and plain_row(top + rows - 1)):
            return 0
        blocks, gap = 0, GAP_ROWS
        for y in range(top, top + rows):
            if plain_row(y):
                gap += 1
            else:
                blocks += gap >= GAP_ROWS
                gap = 0
        return blocks

    marks = []
    for item in range(items):
        top = FRAME + item * item_height
        # Each item's text is one block of rows clear of its top and bottom
        # (its mnemonic's underline a row or two below the letters): a popup
        # of another number of items splits some text, or holds two blocks.
        if text_blocks(top, item_height) != 1:
            sys.exit(f"FAIL the popup's items are not {items} of {item_height} pixels each")
        marked = 0
        for y in range(top, top + item_height):
            background = picture.getpixel((FRAME, y))
            marked += sum(
                picture.getpixel((x, y)) != background
                for x in range(FRAME + 1, FRAME + MARK_COLUMNS)
            )
        marks.append("yes" if marked >= MARK_PIXELS else "no")
    print(" ".join(marks))


if __name__ == "__main__":
    main()
