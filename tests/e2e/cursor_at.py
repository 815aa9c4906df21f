"""Finds the keyboard's cell cursor in a box of a screenshot (PPM): the board draws it as a ring
of one colour around its cell, so the middle of that colour's pixels is the cell's middle. Prints
"x y" on the screen; status 1, saying so, when the box shows no cursor.

    cursor_at.py SHOT.ppm X Y WIDTH HEIGHT
"""
import sys

from board_points import read_ppm

RING = (200, 0, 160)


def main():
    shot = sys.argv[1]
    x0, y0, width, height = (int(v) for v in sys.argv[2:6])
    _, _, at = read_ppm(shot)
    xs, ys = [], []
    for y in range(y0, y0 + height):
        for x in range(x0, x0 + width):
            if at(x, y) == RING:
                xs.append(x)
                ys.append(y)
    if not xs:
        sys.exit("no keyboard cursor is drawn")
    print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)


main()
