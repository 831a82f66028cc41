#!/usr/bin/env python3
"""Draws the programs' icons: 16-colour images, written as .ico files.

Each icon holds the picture at every size the system may ask for: 16, 20, 24,
32 and 48 pixels, which are the small and the large icon at 96, 120 and 144 DPI.

The picture is a rounded tile holding a capital A, the sign of a font; the
tray icon uses a lighter tile so that it stands out on a dark task bar.
Run it from the repository's top folder; it rewrites the icons in place.
"""
import struct
import sys
from pathlib import Path

# The standard 16-colour palette, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, TEAL, SILVER, GREY, YELLOW, BLUE, CYAN, WHITE = 0, 4, 6, 7, 8, 11, 12, 14, 15
CLEAR = None


def inside_rounded(x, y, size, radius):
    lo, hi = radius, size - 1 - radius
    cx = min(max(x, lo), hi)
    cy = min(max(y, lo), hi)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 + radius * 0.5


def draw(size, tile, edge):
    radius = max(2, size // 6)
    pixels = [[CLEAR] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if inside_rounded(x, y, size, radius):
                border = not all(
                    inside_rounded(x + dx, y + dy, size, radius)
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                pixels[y][x] = edge if border else tile

    # The letter A: two strokes meeting at the top and a crossbar.
    top, bottom = size * 3 // 16, size * 13 // 16
    left, right = size * 4 // 16, size * 12 // 16
    centre = size / 2 - 0.5
    thick = max(1.0, size / 14)
    for y in range(top, bottom + 1):
        t = (y - top) / (bottom - top)
        half = t * (right - left) / 2
        for x in range(size):
            if abs(x - (centre - half)) <= thick or abs(x - (centre + half)) <= thick:
                pixels[y][x] = WHITE
    bar = top + (bottom - top) * 5 // 8
    for y in range(bar, bar + max(1, size // 16)):
        t = (y - top) / (bottom - top)
        half = t * (right - left) / 2
        for x in range(size):
            if centre - half <= x <= centre + half:
                pixels[y][x] = WHITE
    # A small yellow spark at the upper right: the font is for this session only.
    s = max(1, size // 10)
    sx, sy = size - 2 - 2 * s, 1 + s
    for d in range(-s, s + 1):
        pixels[sy][sx + d] = YELLOW
        pixels[sy + d][sx] = YELLOW
    return pixels


def image_bytes(pixels):
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    colour_row = (size * 4 + 31) // 32 * 4
    mask_row = (size + 31) // 32 * 4
    colours, mask = b"", b""
    for row in reversed(pixels):  # bottom-up
        line = bytearray(colour_row)
        bits = bytearray(mask_row)
        for x, index in enumerate(row):
            if index is CLEAR:
                bits[x // 8] |= 0x80 >> (x % 8)
                index = 0
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        colours += bytes(line)
        mask += bytes(bits)
    return header + palette + colours + mask


def write_ico(path, images):
    data = [image_bytes(pixels) for pixels in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for pixels, blob in zip(images, data):
        size = len(pixels)
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    Path(path).write_bytes(out + b"".join(data))


SIZES = (16, 20, 24, 32, 48)


def main():
    top = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(".")
    write_ico(top / "mivtray/res/mivtray.ico", [draw(size, NAVY, BLACK) for size in SIZES])
    write_ico(top / "mivtray/res/tray.ico", [draw(size, BLUE, NAVY) for size in SIZES])
    write_ico(top / "mivconf/res/mivconf.ico", [draw(size, TEAL, BLACK) for size in SIZES])


if __name__ == "__main__":
    main()
