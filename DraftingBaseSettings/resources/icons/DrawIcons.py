#!/usr/bin/env python3
"""Draws the icons of the lock button, the plus-and-label line and the flyout.

Run from this folder; it rewrites CheckLock.bmp, CheckUnlock.bmp, CheckHighLock.bmp,
I_RetrieveFiltersOff.png and I_RetrieveFiltersOn.png (16x16), and the flyout's images: the
face's arrow, the separator line, the hover and selected marks (20 and 32 pixels), the three
alignments and the render styles. Only the standard library is used.
"""

import struct
import zlib

SIZE = 16
CLEAR = (0, 0, 0, 0)


def blank(background, width=SIZE, height=SIZE):
    return [[background for _ in range(width)] for _ in range(height)]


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
    ihdr = struct.pack(">IIBBBBB", len(image[0]), len(image), 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def arrow(colour):
    """The flyout face's drop-down arrow: a small triangle pointing down."""
    image = blank(CLEAR)
    for row in range(5):
        fill(image, 4 + row, 6 + row, 11 - row, 6 + row, colour)
    return image


def separator(colour):
    """A thin line across; the nine-patch stretches its middle."""
    image = blank(CLEAR, 16, 4)
    fill(image, 1, 1, 14, 2, colour)
    return image


def box(size, border, inside):
    """A rounded box for the marks: a border of two pixels around a tinted inside."""
    image = blank(CLEAR, size, size)
    last = size - 1
    fill(image, 1, 1, last - 1, last - 1, inside)
    fill(image, 2, 0, last - 2, 1, border)
    fill(image, 2, last - 1, last - 2, last, border)
    fill(image, 0, 2, 1, last - 2, border)
    fill(image, last - 1, 2, last, last - 2, border)
    for x, y in ((1, 1), (last - 1, 1), (1, last - 1), (last - 1, last - 1)):
        image[y][x] = border
    return image


def alignment(where, colour):
    """Four lines of text set left, centred or right."""
    image = blank(CLEAR)
    for i, length in enumerate((12, 8, 12, 6)):
        y = 3 + i * 3
        if where == "left":
            x0 = 2
        elif where == "right":
            x0 = 14 - length
        else:
            x0 = 8 - length // 2
        fill(image, x0, y, x0 + length - 1, y + 1, colour)
    return image


def cube(face, edge, wire_only=False, edges=False):
    """A cube in a simple oblique view, for the render styles."""
    image = blank(CLEAR)
    front = (2, 5, 10, 13)
    if not wire_only:
        fill(image, front[0], front[1], front[2], front[3], face)
        top = tuple(min(255, c + 40) for c in face[:3]) + face[3:]
        side = tuple(max(0, c - 40) for c in face[:3]) + face[3:]
        for i in range(3):
            fill(image, front[0] + 1 + i, front[1] - 1 - i, front[2] + 1 + i, front[1] - 1 - i, top)
            fill(image, front[2] + 1 + i, front[1] - i, front[2] + 1 + i, front[3] - 1 - i, side)
    if wire_only or edges:
        for x in range(front[0], front[2] + 1):
            image[front[1]][x] = edge
            image[front[3]][x] = edge
        for y in range(front[1], front[3] + 1):
            image[y][front[0]] = edge
            image[y][front[2]] = edge
        for i in range(4):
            image[front[1] - i][front[0] + i] = edge
            image[front[1] - i][front[2] + i] = edge
            image[front[3] - i][front[2] + i] = edge
        for x in range(front[0] + 3, front[2] + 4):
            image[front[1] - 3][x] = edge
        for y in range(front[1] - 3, front[3] - 2):
            image[y][front[2] + 3] = edge
    return image


def custom(colour, background):
    """A palette with a brush stroke: the view mode chosen in the panel."""
    image = blank(CLEAR)
    for y in range(SIZE):
        for x in range(SIZE):
            if (x - 7.5) ** 2 / 56 + (y - 8) ** 2 / 36 <= 1:
                image[y][x] = background
    for x, y, c in ((4, 6, (220, 60, 60, 255)), (7, 4, (60, 160, 60, 255)),
                    (10, 6, (60, 90, 220, 255))):
        fill(image, x, y, x + 1, y + 1, c)
    fill(image, 6, 10, 12, 11, colour)
    return image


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
    # The flyout.
    ink = (60, 60, 70, 255)
    write_png("FlyoutArrow.png", arrow(ink))
    write_png("FlyoutSeparator.png", separator((160, 160, 170, 255)))
    blue, blue_tint = (40, 120, 210, 255), (40, 120, 210, 70)
    sky, sky_tint = (120, 180, 240, 255), (120, 180, 240, 40)
    for size in (20, 32):
        write_png("NuvUiHUDBoxSelected%d.png" % size, box(size, blue, blue_tint))
        write_png("NuvUiHUDBoxHover%d.png" % size, box(size, sky, sky_tint))
    for where, name in (("left", "AlignLeft"), ("center", "AlignCenter"), ("right", "AlignRight")):
        write_png(name + ".png", alignment(where, ink))
    grey_face, edge = (150, 160, 175, 255), (30, 30, 40, 255)
    write_png("RenderStyleShading.png", cube(grey_face, edge))
    write_png("RenderStyleShadingWithEdges.png", cube(grey_face, edge, edges=True))
    write_png("RenderStyleWireframe.png", cube(grey_face, edge, wire_only=True))
    write_png("RenderStyleCustom.png", custom((120, 80, 40, 255), (235, 215, 170, 255)))


if __name__ == "__main__":
    main()
