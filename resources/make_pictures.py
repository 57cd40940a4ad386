#!/usr/bin/env python3
"""Draws the program icon (PNG) and the author picture (24-bit BMP).

Both pictures are ours: simple shapes rasterised here, with 4x4
supersampling for smooth edges. Run it from anywhere; it writes next to
itself. The outputs are committed so the build needs no Python.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling per axis


class Canvas:
    def __init__(self, width, height, background, alpha=255):
        self.w, self.h = width, height
        self.px = [[(*background, alpha)] * width for _ in range(height)]

    def shape(self, inside, colour):
        """Paints colour where inside(x, y) holds, x and y in pixel units."""
        for y in range(self.h):
            for x in range(self.w):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                if hits:
                    a = hits / (SS * SS)
                    old = self.px[y][x]
                    self.px[y][x] = tuple(round(o * (1 - a) + c * a)
                                          for o, c in zip(old, (*colour, 255)))

    def ellipse(self, cx, cy, rx, ry, colour):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, colour)

    def ring(self, cx, cy, r_out, r_in, colour):
        self.shape(lambda x, y: r_in ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out ** 2, colour)

    def rect(self, x0, y0, x1, y1, colour, radius=0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            qx = max(x0 + radius - x, 0, x - (x1 - radius))
            qy = max(y0 + radius - y, 0, y - (y1 - radius))
            return qx * qx + qy * qy <= radius * radius
        self.shape(inside, colour)

    def segment(self, ax, ay, bx, by, width, colour):
        def inside(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
        self.shape(inside, colour)

    def arc(self, cx, cy, r, start, end, width, colour):
        def inside(x, y):
            angle = math.atan2(y - cy, x - cx)
            return start <= angle <= end and abs(math.hypot(x - cx, y - cy) - r) <= width / 2
        self.shape(inside, colour)


def write_png(canvas, path):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in canvas.px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_bmp(canvas, path):
    stride = (canvas.w * 3 + 3) & ~3
    rows = []
    for row in reversed(canvas.px):
        data = bytes(v for r, g, b, _ in row for v in (b, g, r))
        rows.append(data + b"\x00" * (stride - len(data)))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(pixels),
                       3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def icon(size=64):
    k = size / 64  # drawn on a 64-pixel grid, scaled to the size asked for
    c = Canvas(size, size, (0, 0, 0), alpha=0)
    c.rect(2 * k, 2 * k, 62 * k, 62 * k, (0, 128, 0), radius=10 * k)
    # a code letter seen through a magnifying glass
    c.ellipse(27 * k, 27 * k, 17 * k, 17 * k, (255, 255, 160))
    c.segment(19 * k, 38 * k, 27 * k, 15 * k, 4.5 * k, (200, 0, 0))
    c.segment(27 * k, 15 * k, 35 * k, 38 * k, 4.5 * k, (200, 0, 0))
    c.segment(22 * k, 30 * k, 32 * k, 30 * k, 4 * k, (200, 0, 0))
    c.ring(27 * k, 27 * k, 19.5 * k, 16.5 * k, (40, 40, 40))
    c.segment(41 * k, 41 * k, 56 * k, 56 * k, 7 * k, (40, 40, 40))
    return c


def author():
    c = Canvas(150, 156, (90, 150, 220))
    c.rect(0, 110, 150, 156, (70, 130, 200))
    c.ellipse(75, 168, 62, 50, (60, 60, 120))          # shoulders
    c.rect(63, 105, 87, 125, (240, 200, 165))           # neck
    c.ellipse(75, 70, 38, 46, (245, 205, 170))          # face
    c.ellipse(75, 30, 40, 20, (120, 70, 30))            # hair
    c.ellipse(38, 48, 8, 18, (120, 70, 30))
    c.ellipse(112, 48, 8, 18, (120, 70, 30))
    c.ellipse(37, 74, 6, 10, (235, 190, 155))           # ears
    c.ellipse(113, 74, 6, 10, (235, 190, 155))
    for x in (60, 90):                                  # eyes behind round glasses
        c.ellipse(x, 68, 5, 5, (255, 255, 255))
        c.ellipse(x, 69, 2.5, 2.5, (40, 30, 20))
        c.ring(x, 68, 12, 10, (30, 30, 30))
    c.segment(72, 68, 78, 68, 2, (30, 30, 30))
    c.segment(75, 74, 72, 88, 2.5, (200, 150, 120))     # nose
    c.arc(75, 86, 16, 0.35, 2.8, 3, (160, 40, 40))      # smile
    return c


if __name__ == "__main__":
    write_png(icon(), os.path.join(HERE, "glyphomat.png"))
    # the sizes the icon theme asks for, for the menu entry
    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    for size in (48, 64, 128, 256):
        write_png(icon(size), os.path.join(HERE, "icons", "%d.png" % size))
    write_bmp(author(), os.path.join(HERE, "zorbel.bmp"))
