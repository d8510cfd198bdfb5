#!/usr/bin/env python3
"""Draws the device pictures of the template set as XPM text files.

The pictures are part of the template set's sources (data/pictures/); this script
made them and can make them again after a change of the drawings below:

    tools/drawpictures/drawpictures.py data/pictures

Device pictures are 32 x 32 on a transparent background: the build turns each into
the floor-plan bitmap of its IconIndex (the background becomes white, the colour of
the bottom-left pixel, which the plans leave out) and into the 32 x 32 and 16 x 16
icons. The file name starts with
the IconIndex in two digits, so that the folder listing order gives the index.
State icons are 10 x 10 with a transparent background: Test, Addressing, Disconnect.
"""

import math
import os
import sys

PALETTE = {
    ".": "None",     # background: transparent in the icons, white in the bitmaps
    "k": "#202020",  # outline
    "g": "#A0A0A0",  # grey body
    "l": "#D8D8D8",  # light grey
    "b": "#3060C0",  # blue
    "c": "#90C0F0",  # light blue
    "r": "#D02020",  # red
    "o": "#F08020",  # orange
    "y": "#F0D000",  # yellow
    "G": "#20A040",  # green
    "w": "#F8F8F8",  # white highlight (not the background colour)
}


class Canvas:
    def __init__(self, size, background):
        self.size = size
        self.rows = [[background] * size for _ in range(size)]

    def put(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.rows[y][x] = c

    def rect(self, x0, y0, x1, y1, fill, outline=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, outline if (outline and edge) else fill)

    def disc(self, cx, cy, radius, fill, outline=None):
        for y in range(self.size):
            for x in range(self.size):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= radius:
                    self.put(x, y, outline if (outline and d > radius - 1.2) else fill)

    def ring(self, cx, cy, radius, width, colour):
        for y in range(self.size):
            for x in range(self.size):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if radius - width < d <= radius:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0)) or 1
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def xpm(self, name):
        used = sorted({c for row in self.rows for c in row})
        lines = ["/* XPM */", "static const char *%s[] = {" % name,
                 '"%d %d %d 1",' % (self.size, self.size, len(used))]
        lines += ['"%s c %s",' % (c, PALETTE[c]) for c in used]
        lines += ['"%s"%s' % ("".join(row), "," if i < self.size - 1 else "") for i, row in enumerate(self.rows)]
        lines.append("};")
        return "\n".join(lines) + "\n"


def controller(accent):
    c = Canvas(32, ".")
    c.rect(3, 2, 28, 29, "g", "k")
    c.rect(6, 5, 25, 11, "c", "k")          # display
    for i, colour in enumerate(("r", "y", "G", "b")):
        c.rect(6 + 5 * i, 14, 8 + 5 * i, 16, colour)   # indicators
    c.rect(6, 19, 25, 26, "l", "k")          # keypad
    for y in (21, 24):
        for x in (8, 12, 16, 20, 23):
            c.put(x, y, "k")
    c.rect(3, 2, 4, 29, accent)
    return c


def bus_unit(ring):
    c = Canvas(32, ".")
    c.rect(4, 4, 27, 19, "l", "k")
    c.rect(7, 7, 12, 10, "G")
    c.rect(7, 13, 24, 15, "g")
    if ring:
        c.ring(16, 24, 7, 2, "b")
        c.rect(14, 19, 17, 20, "b")
    else:
        c.line(16, 20, 16, 28, "b")
        c.line(2, 28, 29, 28, "b")
        c.line(2, 27, 29, 27, "b")
    return c


def detector(mark):
    c = Canvas(32, ".")
    c.disc(16, 16, 14, "w", "k")
    c.ring(16, 16, 10, 1, "g")
    if mark == "smoke":
        for x, y in ((12, 13), (16, 11), (20, 14), (14, 18), (19, 19), (16, 15)):
            c.disc(x, y, 1.6, "g")
    elif mark == "heat":
        c.disc(16, 16, 5, "o", "r")
    elif mark == "combined":
        c.disc(16, 16, 6, "o", "r")
        for x, y in ((12, 10), (20, 10), (16, 23)):
            c.disc(x, y, 1.6, "g")
    c.disc(16, 27, 1.5, "r")
    return c


def manual_call_point():
    c = Canvas(32, ".")
    c.rect(3, 3, 28, 28, "r", "k")
    c.rect(8, 8, 23, 23, "w", "k")
    c.disc(16, 16, 4.5, "r", "k")
    return c


def io_unit(mark):
    c = Canvas(32, ".")
    c.rect(2, 6, 29, 25, "l", "k")
    for i in range(4):
        c.rect(4 + 7 * i, 3, 7 + 7 * i, 6, "g", "k")       # terminals
        c.rect(4 + 7 * i, 25, 7 + 7 * i, 28, "g", "k")
    if mark == "io":
        c.line(7, 12, 24, 12, "b")
        c.line(20, 9, 24, 12, "b")
        c.line(20, 15, 24, 12, "b")
        c.line(7, 19, 24, 19, "G")
        c.line(11, 16, 7, 19, "G")
        c.line(11, 22, 7, 19, "G")
    elif mark == "extinguish":
        c.disc(16, 17, 6, "o", "r")
        c.disc(16, 19, 3, "y")
        c.rect(15, 9, 16, 12, "r")
    elif mark == "siren":
        c.rect(7, 13, 11, 19, "y", "k")
        c.line(12, 12, 17, 9, "k")
        c.line(12, 20, 17, 23, "k")
        c.line(17, 9, 17, 23, "k")
        for x in (20, 23):
            c.line(x, 12, x, 20, "r")
    return c


def state_test():
    c = Canvas(10, ".")
    c.disc(5, 5, 5, "b", "k")
    c.rect(3, 2, 6, 2, "w")
    c.rect(4, 3, 5, 7, "w")
    return c


def state_addressing():
    c = Canvas(10, ".")
    c.disc(5, 5, 5, "G", "k")
    c.line(2, 8, 4, 2, "w")
    c.line(5, 2, 7, 8, "w")
    c.line(3, 6, 6, 6, "w")
    return c


def state_disconnect():
    c = Canvas(10, ".")
    c.disc(5, 5, 5, "g", "k")
    c.line(2, 2, 7, 7, "r")
    c.line(7, 2, 2, 7, "r")
    return c


DEVICES = [
    ("ask", controller("b")),
    ("askpt", controller("r")),
    ("bsha", bus_unit(False)),
    ("bshak", bus_unit(True)),
    ("ipk", detector("combined")),
    ("ipd", detector("smoke")),
    ("ipt", detector("heat")),
    ("ipr", manual_call_point()),
    ("bvv", io_unit("io")),
    ("bvvp", io_unit("extinguish")),
    ("bsp", io_unit("siren")),
]

STATES = [("test", state_test()), ("addressing", state_addressing()), ("disconnect", state_disconnect())]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(os.path.join(folder, "devices"), exist_ok=True)
    os.makedirs(os.path.join(folder, "states"), exist_ok=True)
    for index, (name, canvas) in enumerate(DEVICES):
        with open(os.path.join(folder, "devices", "%02d_%s.xpm" % (index, name)), "w") as f:
            f.write(canvas.xpm(name))
    for index, (name, canvas) in enumerate(STATES):
        with open(os.path.join(folder, "states", "%d_%s.xpm" % (index, name)), "w") as f:
            f.write(canvas.xpm("state_" + name))


if __name__ == "__main__":
    main()
