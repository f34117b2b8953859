#!/usr/bin/env python3
"""Draws the icons of the lock button, the plus-and-label line and the flyout.

Run from this folder; it rewrites CheckLock.bmp, CheckUnlock.bmp, CheckHighLock.bmp,
I_RetrieveFiltersOff.png and I_RetrieveFiltersOn.png (16x16), and the flyout's images: the
face's arrow, the separator line, the hover and selected marks (20 and 32 pixels), the three
alignments, and the render styles at three sizes (16 for a flyout's face, 48 for its popup, 96
for the page's preview). Only the standard library is used.
"""

import math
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


# The render styles: a cube and a ball, drawn by sampling each pixel 4 x 4 times, so that
# edges and outlines are smooth at every size. Coordinates are fractions of the picture's side,
# y down.
SAMPLES = 4
LIGHT = (-0.35, -0.8, 0.5)  # towards the light: from the upper left, in front


def normalised(v):
    length = sum(c * c for c in v) ** 0.5
    return tuple(c / length for c in v)


def shade(colour, lit):
    """The colour under a light: 0.35 of it in the dark, all of it facing the light."""
    k = 0.35 + 0.65 * max(0.0, min(1.0, lit))
    return tuple(min(255, int(c * k)) for c in colour)


def segment_distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return ((px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2) ** 0.5


def inside(px, py, polygon):
    """Inside a convex polygon given in either turn."""
    sign = 0
    for i, (ax, ay) in enumerate(polygon):
        bx, by = polygon[(i + 1) % len(polygon)]
        cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax)
        if cross:
            if sign and (cross > 0) != (sign > 0):
                return False
            sign = cross
    return True


class Scene:
    """A cube on the left, a ball in front of it on the right (the ball alone is left out of
    the smallest pictures, where it would be a blot)."""

    def __init__(self, with_ball):
        s, cx, cy = (0.27, 0.37, 0.42) if with_ball else (0.42, 0.5, 0.5)

        def project(x, y, z):
            return (cx + (x - z) * 0.866 * s, cy + ((x + z) * 0.5 - y) * s)

        corner = {(x, y, z): project(x - 0.5, y - 0.5, z - 0.5)
                  for x in (0, 1) for y in (0, 1) for z in (0, 1)}
        self.corner = corner
        # The faces a viewer above, right and in front sees, with their outward normals.
        self.faces = [
            ([corner[0, 1, 0], corner[1, 1, 0], corner[1, 1, 1], corner[0, 1, 1]], (0, -1, 0)),
            ([corner[0, 0, 1], corner[1, 0, 1], corner[1, 1, 1], corner[0, 1, 1]], (-0.7, 0, 0.7)),
            ([corner[1, 0, 0], corner[1, 0, 1], corner[1, 1, 1], corner[1, 1, 0]], (0.7, 0, 0.7)),
        ]
        edges = set()
        for a in corner:
            for axis in range(3):
                if a[axis] == 0:
                    b = list(a)
                    b[axis] = 1
                    edges.add((a, tuple(b)))
        # The three edges that meet in the corner at the back, below, are hidden by the cube.
        self.hidden = [(corner[a], corner[b]) for a, b in edges if (0, 0, 0) in (a, b)]
        self.visible = [(corner[a], corner[b]) for a, b in edges if (0, 0, 0) not in (a, b)]
        self.ball = (0.69, 0.66, 0.23) if with_ball else None

    def in_cube(self, px, py):
        for polygon, normal in self.faces:
            if inside(px, py, polygon):
                return normal
        return None

    def in_ball(self, px, py):
        if not self.ball:
            return None
        bx, by, r = self.ball
        dx, dy = (px - bx) / r, (py - by) / r
        d = dx * dx + dy * dy
        return (dx, dy, (1 - d) ** 0.5) if d <= 1 else None


def render_style(size, style, background=False):
    """One render style drawn at size x size: "shading", "edges", "wireframe" or "custom"."""
    scene = Scene(with_ball=size >= 32)
    cube_colour, ball_colour = (150, 172, 205), (226, 148, 72)
    ink, wire = (28, 30, 40), (40, 70, 120)
    light = normalised(LIGHT)
    width = max(1.0, size / 40.0) / size  # a line's width, as a fraction of the side
    filled = style != "wireframe"
    outlined = style in ("edges", "custom")
    image = blank(CLEAR, size, size)
    for y in range(size):
        for x in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = (x + (sx + 0.5) / SAMPLES) / size
                    py = (y + (sy + 0.5) / SAMPLES) / size
                    colour = sample(scene, px, py, style, filled, outlined, width, light,
                                    cube_colour, ball_colour, ink, wire, background)
                    if colour:
                        alpha = colour[3] / 255.0
                        for i in range(3):
                            total[i] += colour[i] * alpha
                        total[3] += alpha
            n = SAMPLES * SAMPLES
            if total[3]:
                image[y][x] = tuple(int(total[i] / total[3]) for i in range(3)) + (
                    int(255 * total[3] / n),)
    if style == "custom":
        gear(image, size)
    return image


def sample(scene, px, py, style, filled, outlined, width, light, cube_colour, ball_colour, ink,
           wire, background):
    ball = scene.in_ball(px, py)
    if ball and filled:
        if outlined and (1 - ball[2] * ball[2]) ** 0.5 > 1 - width * 1.2 / scene.ball[2]:
            return ink + (255,)
        lit = sum(a * b for a, b in zip(ball, light))
        colour = shade(ball_colour, lit)
        # A highlight where the light comes back towards the viewer.
        mirror = 2 * lit * ball[2] - light[2]
        if mirror > 0.9:
            k = (mirror - 0.9) / 0.1
            colour = tuple(int(c + (255 - c) * k * 0.8) for c in colour)
        return colour + (255,)
    if not filled:
        if scene.ball:
            bx, by, r = scene.ball
            # The ball's outline, its equator and a meridian: ellipses of radii (r, r),
            # (r, r/3) and (r/3, r); a point's distance to one is about |f| / |grad f|.
            for rx, ry in ((r, r), (r, r / 3), (r / 3, r)):
                dx, dy = px - bx, py - by
                f = (dx / rx) ** 2 + (dy / ry) ** 2 - 1
                grad = ((2 * dx / rx ** 2) ** 2 + (2 * dy / ry ** 2) ** 2) ** 0.5
                if grad and abs(f) / grad < width / 2:
                    return wire + (255,)
        for a, b in scene.visible + scene.hidden:
            if segment_distance(px, py, a, b) < width / 2:
                return wire + (255,)
    else:
        if outlined:
            for a, b in scene.visible:
                if segment_distance(px, py, a, b) < width * 0.6:
                    return ink + (255,)
        normal = scene.in_cube(px, py)
        if normal:
            lit = sum(a * b for a, b in zip(normalised(normal), light))
            return shade(cube_colour, 0.25 + lit) + (255,)
    if background:
        # A view's backdrop: light above, a little darker towards the bottom, and a frame.
        edge = 1.0 / 96
        if px < edge or py < edge or px > 1 - edge or py > 1 - edge:
            return (150, 155, 165, 255)
        t = py
        return (int(246 - 30 * t), int(248 - 26 * t), int(252 - 18 * t), 255)
    return None


def gear(image, size):
    """A small cog in the lower right corner: the view mode is set up in the panel."""
    r, cx, cy = 0.2, 0.78, 0.78
    if size < 32:
        r, cx, cy = 0.3, 0.7, 0.7
    ring, body = (250, 250, 250, 255), (80, 84, 96, 255)
    for y in range(size):
        for x in range(size):
            hits = [0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = (x + (sx + 0.5) / SAMPLES) / size - cx
                    py = (y + (sy + 0.5) / SAMPLES) / size - cy
                    d = (px * px + py * py) ** 0.5
                    a = math.atan2(py, px)
                    tooth = 0.5 + 0.5 * math.copysign(1, math.cos(8 * a))
                    outer = r * (0.78 + 0.22 * tooth)
                    if d <= outer and d >= r * 0.3:
                        hits[0] += 1
                    elif d <= outer + 1.5 / size:
                        hits[1] += 1
            n = SAMPLES * SAMPLES
            if hits[0] + hits[1]:
                k = hits[0] / (hits[0] + hits[1])
                colour = tuple(int(body[i] * k + ring[i] * (1 - k)) for i in range(3))
                under = image[y][x]
                a = (hits[0] + hits[1]) / n
                mixed = tuple(int(colour[i] * a + under[i] * (1 - a) * under[3] / 255)
                              for i in range(3))
                image[y][x] = mixed + (max(under[3], int(255 * a)),)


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
    # The render styles: an icon for the flyout's face, a picture for its popup and a preview
    # for the page, beside the face.
    for style, name in (("shading", "RenderStyleShading"), ("edges", "RenderStyleShadingWithEdges"),
                        ("wireframe", "RenderStyleWireframe"), ("custom", "RenderStyleCustom")):
        write_png(name + ".png", render_style(16, style))
        write_png(name + "48.png", render_style(48, style))
        write_png(name + "96.png", render_style(96, style, background=True))

if __name__ == "__main__":
    main()
