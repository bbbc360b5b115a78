#!/usr/bin/env python3
"""Draws the example project's background picture, catchment.bmp.

The layout puts picture pixel (x, y) at world position (5000 + x, 5000 + y) when the
project's imagedata.txt holds offsets 0 and 0 and scale 1, as the example's does. The
picture is a plain map of the example's catchment: the hills and the catchment boundary
in the north-west, the creek from the rural catchment through the splitter and the weir to
the confluence, the reservoir's lake and its dam, the diversion channel by the controller
to the marsh and the treatment works, the town with its streets, the industry, the bore
field over the aquifer and the power line. Its extent covers every node of the example
with room to spare.

The file is an 8-bit run-length-coded Windows bitmap (BI_RLE8, bottom-up), which the
layout window reads as it reads any .bmp. The drawing uses no randomness, so running the
script again gives the same bytes.

Usage: example_background.py <output.bmp>   (normally examples/data/example/catchment.bmp)
"""

import math
import struct
import sys

WIDTH, HEIGHT = 960, 600

# Palette: index -> (red, green, blue). Muted so that the node icons stand out.
PALETTE = [
    (236, 238, 222),  # 0 low ground
    (214, 228, 196),  # 1 pasture inside the catchment
    (196, 214, 176),  # 2 hills
    (176, 160, 130),  # 3 contour lines
    (150, 110, 80),   # 4 catchment boundary
    (120, 170, 220),  # 5 creeks and rivers
    (160, 200, 235),  # 6 lake and open water
    (150, 190, 160),  # 7 marsh
    (90, 140, 110),   # 8 reeds
    (205, 205, 205),  # 9 town blocks
    (170, 170, 170),  # 10 streets and industry sheds
    (130, 130, 130),  # 11 works and dam wall
    (250, 250, 250),  # 12 roads
    (210, 190, 150),  # 13 aquifer outline
    (235, 170, 60),   # 14 power line
    (120, 120, 120),  # 15 north arrow
]

LOW, PASTURE, HILLS, CONTOUR, BOUNDARY, RIVER, LAKE, MARSH, REEDS = range(9)
TOWN, STREET, WORKS, ROAD, AQUIFER, POWER, ARROW = range(9, 16)


class Canvas:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.pixels = bytearray([fill]) * (width * height)

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def disc(self, cx, cy, radius, colour):
        r = int(math.ceil(radius))
        for y in range(int(cy) - r, int(cy) + r + 1):
            for x in range(int(cx) - r, int(cx) + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.put(x, y, colour)

    def line(self, points, width, colour, dash=None):
        """A polyline of the given width; dash = (on, off) lengths in pixels."""
        travelled = 0.0
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            steps = max(1, int(length * 2))
            for i in range(steps + 1):
                t = i / steps
                along = travelled + t * length
                if dash and (along % (dash[0] + dash[1])) >= dash[0]:
                    continue
                self.disc(x0 + t * (x1 - x0), y0 + t * (y1 - y0), width / 2.0, colour)
            travelled += length

    def polygon(self, points, colour):
        """Fills a simple polygon by scanlines (even-odd rule)."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(max(ys)) + 1)):
            crossings = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0):
                    crossings.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for a, b in zip(crossings[::2], crossings[1::2]):
                for x in range(int(math.ceil(a)), int(b) + 1):
                    self.put(x, y, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, colour)

    def rectangle(self, left, top, right, bottom, colour):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.put(x, y, colour)


def smooth(points, rounds=3):
    """Chaikin's corner cutting: a hand-drawn look for boundaries and streams."""
    for _ in range(rounds):
        out = [points[0]]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            out.append((0.75 * x0 + 0.25 * x1, 0.75 * y0 + 0.25 * y1))
            out.append((0.25 * x0 + 0.75 * x1, 0.25 * y0 + 0.75 * y1))
        out.append(points[-1])
        points = out
    return points


def draw(c):
    # The catchment above the weir, its hills and the boundary (the ridge line).
    catchment = [(0, 0), (300, 0), (330, 40), (300, 110), (260, 150), (250, 200), (200, 215),
                 (130, 200), (60, 190), (0, 170)]
    c.polygon(smooth(catchment + [catchment[0]], 2)[:-1], PASTURE)
    c.ellipse(60, 60, 70, 50, HILLS)
    c.ellipse(190, 40, 80, 38, HILLS)
    for k, (cx, cy, rx, ry) in enumerate([(60, 60, 60, 42), (60, 60, 42, 28), (60, 60, 22, 14),
                                          (190, 40, 68, 30), (190, 40, 44, 18)]):
        ring = [(cx + rx * math.cos(a / 40 * 2 * math.pi), cy + ry * math.sin(a / 40 * 2 * math.pi))
                for a in range(41)]
        c.line(ring, 1, CONTOUR)
    c.line(smooth(catchment + [catchment[0]], 2), 3, BOUNDARY, dash=(10, 6))

    # The aquifer under the bore field, an outline only.
    ring = [(420 + 90 * math.cos(a / 60 * 2 * math.pi), 80 + 45 * math.sin(a / 60 * 2 * math.pi))
            for a in range(61)]
    c.line(ring, 2, AQUIFER, dash=(6, 5))

    # Roads under everything built.
    c.line([(0, 250), (180, 240), (330, 260), (470, 250), (600, 255), (960, 250)], 4, ROAD)
    c.line([(470, 250), (470, 400), (480, 600)], 4, ROAD)
    c.line([(470, 250), (400, 150), (390, 0)], 3, ROAD)

    # The lake behind the dam and the river below it.
    c.ellipse(395, 200, 50, 28, LAKE)
    c.ellipse(420, 205, 25, 22, LAKE)
    c.line([(445, 178), (445, 228)], 5, WORKS)
    c.line(smooth([(445, 205), (520, 215), (600, 240), (700, 230), (820, 260), (960, 270)]), 6, RIVER)

    # The creek from the hills through the splitter and the weir to the confluence, and a
    # northern stream joining it there.
    c.line(smooth([(20, 40), (55, 75), (70, 90), (110, 115), (150, 130), (190, 150), (230, 170),
                   (280, 190), (330, 200), (350, 200)]), 5, RIVER)
    c.line(smooth([(300, 0), (310, 60), (320, 130), (330, 200)]), 3, RIVER)
    c.line(smooth([(100, 20), (90, 60), (110, 115)]), 2, RIVER)

    # The diversion channel from the weir by the controller to the marsh, and the works'
    # outfall back to the confluence.
    c.line([(230, 170), (200, 230), (190, 280), (230, 320), (270, 340)], 3, RIVER)
    c.ellipse(270, 340, 48, 26, MARSH)
    for k in range(40):
        x = 230 + (k * 37) % 80
        y = 322 + (k * 23) % 36
        if ((x - 270) / 48) ** 2 + ((y - 340) / 26) ** 2 < 0.8:
            c.line([(x, y), (x, y - 5)], 1, REEDS)
    c.line([(318, 340), (370, 330)], 3, RIVER)
    c.line([(370, 330), (350, 260), (330, 200)], 2, RIVER, dash=(6, 4))

    # The treatment works: a shed and two clarifiers.
    c.rectangle(352, 318, 372, 342, WORKS)
    c.disc(385, 322, 7, LAKE)
    c.disc(385, 340, 7, LAKE)

    # The town: blocks between streets, and its tank on the hill above it.
    c.rectangle(430, 280, 540, 360, TOWN)
    for x in range(430, 541, 22):
        c.line([(x, 280), (x, 360)], 2, STREET)
    for y in range(280, 361, 20):
        c.line([(430, y), (540, y)], 2, STREET)

    # The industry's sheds by the northern road.
    for left, top in [(352, 128), (378, 126), (352, 150), (380, 152)]:
        c.rectangle(left, top, left + 20, top + 14, STREET)

    # The power line from the grid to the works and the town.
    c.line([(490, 375), (470, 320), (370, 330)], 2, POWER, dash=(8, 4))

    # A north arrow in the top right corner.
    c.polygon([(920, 20), (930, 55), (920, 48), (910, 55)], ARROW)
    c.line([(920, 55), (920, 75)], 2, ARROW)


def rle8_rows(canvas):
    """BI_RLE8 data: rows bottom-up, runs of one index, an end of line after every row."""
    out = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = canvas.pixels[y * canvas.width:(y + 1) * canvas.width]
        x = 0
        while x < len(row):
            run = 1
            while x + run < len(row) and run < 255 and row[x + run] == row[x]:
                run += 1
            out += bytes([run, row[x]])
            x += run
        out += b"\x00\x00"
    out += b"\x00\x01"
    return bytes(out)


def bitmap(canvas):
    data = rle8_rows(canvas)
    palette = b"".join(bytes([b, g, r, 0]) for r, g, b in PALETTE) + b"\x00\x00\x00\x00" * (256 - len(PALETTE))
    header_size = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 1, len(data), 3780, 3780, 256, 0)
    head = struct.pack("<2sIHHI", b"BM", header_size + len(data), 0, 0, header_size)
    return head + info + palette + data


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    canvas = Canvas(WIDTH, HEIGHT, LOW)
    draw(canvas)
    with open(sys.argv[1], "wb") as f:
        f.write(bitmap(canvas))


if __name__ == "__main__":
    main()
