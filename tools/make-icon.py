#!/usr/bin/env python3
"""Draws the programs' application icon and writes it as a Windows icon file.

The picture is a gold ring badge holding a gold "Z" on a dark brick-red
rounded square. It is drawn from distance functions with 4 x 4 supersampling,
once per size, and stored as seven 32-bit PNG images (16, 24, 32, 48, 64, 128
and 256 pixels square) in one .ico file. Standard library only; the output is
committed, so the build needs no image tool.

usage: tools/make-icon.py [output.ico]   (default platform/win32/vx9.ico)
"""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
GOLD = (232, 184, 58)
GOLD_DARK = (170, 120, 30)
BRICK_TOP = (44, 18, 14)
BRICK_BOTTOM = (96, 36, 24)


def rounded_square(x, y, inset, radius):
    """Signed distance to a centred rounded square (negative inside)."""
    half = 0.5 - inset
    qx = abs(x - 0.5) - (half - radius)
    qy = abs(y - 0.5) - (half - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def segment(x, y, ax, ay, bx, by):
    """Distance to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def sample(x, y):
    """Colour (r, g, b, a) of the picture at unit coordinates x, y."""
    if rounded_square(x, y, 0.02, 0.18) > 0.0:
        return (0, 0, 0, 0)
    ring = abs(math.hypot(x - 0.5, y - 0.5) - 0.38)
    z = min(segment(x, y, 0.33, 0.33, 0.67, 0.33),
            segment(x, y, 0.67, 0.33, 0.33, 0.67),
            segment(x, y, 0.33, 0.67, 0.67, 0.67))
    if ring < 0.045 or z < 0.055:
        # Lighter towards the top left, as if lit from there.
        shade = min(max((x + y) * 0.7 - 0.2, 0.0), 1.0)
        return tuple(round(g + (d - g) * shade) for g, d in zip(GOLD, GOLD_DARK)) + (255,)
    return tuple(round(t + (b - t) * y) for t, b in zip(BRICK_TOP, BRICK_BOTTOM)) + (255,)


def draw(size):
    """RGBA rows of the picture at the given size (straight alpha)."""
    grid = 4
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(grid):
                for sx in range(grid):
                    r, g, b, a = sample((px + (sx + 0.5) / grid) / size, (py + (sy + 0.5) / grid) / size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3]
            if alpha == 0:
                row += b"\0\0\0\0"
            else:
                row += bytes((round(acc[0] / alpha), round(acc[1] / alpha), round(acc[2] / alpha),
                              round(alpha / (grid * grid))))
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(images):
    """An icon file of (size, png bytes) images."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        side = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return out + data


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "platform", "win32", "vx9.ico")
    images = [(size, png(size, draw(size))) for size in SIZES]
    with open(target, "wb") as f:
        f.write(ico(images))


if __name__ == "__main__":
    main()
