"""Counts the pixel rows of a box of a screenshot (PPM) that hold dark ink: a line of dashes
makes one or two, a word of text about as many as its letters are high.

    ink_rows.py SHOT.ppm X Y WIDTH HEIGHT
"""
import sys

from board_points import read_ppm


def main():
    shot = sys.argv[1]
    x0, y0, width, height = (int(v) for v in sys.argv[2:6])
    _, _, at = read_ppm(shot)
    rows = sum(1 for y in range(y0, y0 + height)
               if any(max(at(x, y)) < 128 for x in range(x0, x0 + width)))
    print(rows)


main()
