#!/usr/bin/env python3
"""Draws the 16x16 icons of the lock button and the plus-and-label line.

Run from this folder; it rewrites CheckLock.bmp, CheckUnlock.bmp, CheckHighLock.bmp,
I_RetrieveFiltersOff.png and I_RetrieveFiltersOn.png. Only the standard library is used.
"""

import struct
import zlib

SIZE = 16
CLEAR = (0, 0, 0, 0)


def blank(background):
    return [[background for _ in range(SIZE)] for _ in range(SIZE)]


def fill(image, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            image[y][x] = colour


def padlock(open_shackle, body, shackle, keyhole, background):
    image = blank(background)
    # Shackle: an arch above the body. The open one is raised, so its left leg leaves the body.
    top = 0 if open_shackle else 2
    fill(image, 4, top, 11, top + 1, shackle)
    fill(image, 4, top, 5, 4 if open_shackle else 6, shackle)
    fill(image, 10, top, 11, 6, shackle)
    # Body with a darker rim and a keyhole.
    fill(image, 2, 7, 13, 14, body)
    rim = tuple(max(0, c - 60) for c in body[:3]) + body[3:]
    fill(image, 2, 7, 13, 7, rim)
    fill(image, 2, 14, 13, 14, rim)
    fill(image, 2, 7, 2, 14, rim)
    fill(image, 13, 7, 13, 14, rim)
    fill(image, 7, 9, 8, 12, keyhole)
    return image


def plus(colour, ring, background):
    image = blank(background)
    # A round badge with a plus in it.
    for y in range(SIZE):
        for x in range(SIZE):
            d = (x - 7.5) ** 2 + (y - 7.5) ** 2
            if d <= 7.5 ** 2:
                image[y][x] = ring
            if d <= 6.2 ** 2:
                image[y][x] = background if background[3] else (255, 255, 255, 255)
    fill(image, 7, 3, 8, 12, colour)
    fill(image, 3, 7, 12, 8, colour)
    return image


def write_bmp(path, image):
    """24-bit uncompressed BMP, rows bottom-up and padded to 4 bytes (16*3 needs none)."""
    row_size = (SIZE * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(image):
        line = bytearray()
        for r, g, b, _ in row:
            line += bytes((b, g, r))
        line += b"\0" * (row_size - len(line))
        pixels += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def write_png(path, image):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = bytearray()
    for row in image:
        raw += b"\0"  # no filter
        for pixel in row:
            raw += bytes(pixel)
    ihdr = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    # Bitmaps have no alpha: the light grey of the option pages stands for transparency.
    page = (240, 240, 240, 255)
    gold, steel, dark = (222, 170, 40, 255), (110, 110, 120, 255), (40, 40, 40, 255)
    grey, light_grey = (170, 170, 170, 255), (195, 195, 195, 255)
    write_bmp("CheckLock.bmp", padlock(False, gold, steel, dark, page))
    write_bmp("CheckUnlock.bmp", padlock(True, gold, steel, dark, page))
    write_bmp("CheckHighLock.bmp", padlock(False, light_grey, grey, grey, page))
    green, bright = (40, 140, 60, 255), (60, 200, 90, 255)
    write_png("I_RetrieveFiltersOff.png", plus(green, (120, 120, 120, 255), CLEAR))
    write_png("I_RetrieveFiltersOn.png", plus(bright, (60, 160, 220, 255), CLEAR))


if __name__ == "__main__":
    main()
