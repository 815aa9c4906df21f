"""Finds the board grid in a screenshot and gives the screen points of a puzzle's ink cells
(mode "cells"), of every cell as lines "row column x y" (mode "points"), the first and last cell of every run of ink, row by row (mode "runs":
"x1,y1:x2,y2"), or checks that those cells read back black and the empty ones do not (mode
"check"). Mode "expect" takes, in place of the puzzle, a picture of what each cell must show:
"#" black, "x" white (marked blank), "." untouched (neither), "?" anything. Mode "page" checks a
printed page as "check" does, where ink is any dark grey and the rest any light one, since a PDF
renderer may smooth edges. Then the window's area on the screen (or the page's area in the image):
x,y,width,height; last, optionally, the board's zoom in percent (100 when left out).
"""
import sys

PITCH = 15


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    step = 1 if maxval < 256 else 2
    pixels = data[pos:]
    def at(x, y):
        i = (y * width + x) * 3 * step
        return tuple(pixels[i + k * step] for k in range(3))
    return width, height, at


def read_picture(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    rows = lines[lines.index("") + 1:]
    return [r for r in rows if r]


def dark(p):
    return max(p) < 96


def find_grid(area, at, cols, is_line=lambda p: p in ((0, 0, 0), (255, 0, 0))):
    """The grid's top border is the window's first line as long as the grid is wide: black, with
    red where every fifth column line crosses it."""
    left, top, width, height = area
    span = int(PITCH * cols)
    for y in range(top, top + height):
        run = 0
        for x in range(left, left + width):
            if is_line(at(x, y)):
                run += 1
                if run >= span:
                    return x - run + 1, y
            else:
                run = 0
    sys.exit("no board grid found in the screenshot")


def main():
    global PITCH
    shot, picture_path, mode, area = sys.argv[1:5]
    if len(sys.argv) > 5:
        PITCH = 15 * float(sys.argv[5]) / 100
    _, _, at = read_ppm(shot)
    rows = read_picture(picture_path)
    is_line = dark if mode == "page" else (lambda p: p in ((0, 0, 0), (255, 0, 0)))
    left, top = find_grid([int(v) for v in area.split(",")], at, len(rows[0]), is_line)
    centre = lambda r, c: (int(left + PITCH * c + PITCH / 2 + 0.5), int(top + PITCH * r + PITCH / 2 + 0.5))
    if mode == "runs":
        runs = []
        for r, row in enumerate(rows):
            c = 0
            while c < len(row):
                if row[c] == "#":
                    end = c
                    while end + 1 < len(row) and row[end + 1] == "#":
                        end += 1
                    runs.append("%d,%d:%d,%d" % (centre(r, c) + centre(r, end)))
                    c = end + 1
                else:
                    c += 1
        print(" ".join(runs))
        return
    if mode == "points":
        for r, row in enumerate(rows):
            for c in range(len(row)):
                print("%d %d %d %d" % ((r + 1, c + 1) + centre(r, c)))
        return
    if mode == "cells":
        print(" ".join("%d,%d" % centre(r, c) for r, row in enumerate(rows)
                       for c, ch in enumerate(row) if ch == "#"))
        return
    wrong = []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            p = at(*centre(r, c))
            if mode == "page":
                ok = dark(p) if ch == "#" else min(p) > 160
            elif mode == "expect":
                ok = {"#": p == (0, 0, 0), "x": p == (255, 255, 255),
                      ".": p not in ((0, 0, 0), (255, 255, 255))}.get(ch, True)
            else:
                ok = (p == (0, 0, 0)) == (ch == "#")
            if not ok:
                wrong.append("row %d column %d wants %s, reads %s" % (r + 1, c + 1, ch, p))
    if wrong:
        sys.exit("cells reading back wrong:\n  " + "\n  ".join(wrong))


if __name__ == "__main__":
    main()
