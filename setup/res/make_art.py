#!/usr/bin/env python3
"""Draws the installer's artwork and writes it as 16-colour Windows pictures.

    python3 setup/res/make_art.py OUTDIR

writes OUTDIR/side.bmp (148 x 317, run-length compressed), OUTDIR/icon.ico
(32 x 32) and OUTDIR/glyph.bmp (32 x 16, two 16 x 16 images). Everything is
drawn from code with a fixed pseudo-random sequence, so the output is the same
byte for byte on every run. Standard library only.
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "art"))
import art_kit  # noqa: E402
from art_kit import BI_RGB, BI_RLE4, Rng  # noqa: E402

# The 16 colours of the Windows system palette, in its order, as (r, g, b).
# Using exactly these keeps the pictures true on a 16-colour display.
PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver
    (0x80, 0x80, 0x80),  # 8 gray
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 aqua
    (0xFF, 0xFF, 0xFF),  # 15 white
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)

# Bit buttons treat the colour of a glyph's bottom-left pixel as transparent.
GLYPH_KEY = FUCHSIA


class Canvas:
    """Palette indices, top row first."""

    def __init__(self, width, height, fill=BLACK):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def get(self, x, y):
        return self.rows[y][x]

    def rect(self, x0, y0, x1, y1, colour):
        """Fills x0..x1, y0..y1 inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def hline(self, x0, x1, y, colour):
        self.rect(x0, y, x1, y, colour)

    def vline(self, x, y0, y1, colour):
        self.rect(x, y0, x, y1, colour)

    def polygon(self, points, colour):
        """Even-odd scanline fill, sampling at pixel centres."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(max(ys)) + 1)):
            cy = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for left, right in zip(xs[0::2], xs[1::2]):
                for x in range(int(left + 0.5), int(right + 0.5)):
                    self.put(x, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


# ---------------------------------------------------------------- drawing

# A 4 x 4 ordered-dither matrix: thresholds 0..15 for mixing two colours.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def sky(canvas, top, bottom, upper, lower):
    """Blends from `upper` at row `top` to `lower` at row `bottom` by dithering."""
    span = bottom - top
    for y in range(top, bottom + 1):
        level = (y - top) * 16 // (span + 1)
        for x in range(canvas.width):
            canvas.put(x, y, lower if BAYER[y % 4][x % 4] < level else upper)


def star(canvas, x, y, size, colour):
    canvas.put(x, y, colour)
    if size >= 2:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            canvas.put(x + dx, y + dy, SILVER if colour == WHITE else GRAY)
    if size >= 3:
        for d in (2, 3):
            for dx, dy in ((d, 0), (-d, 0), (0, d), (0, -d)):
                canvas.put(x + dx, y + dy, GRAY)
        canvas.put(x, y, WHITE)


def starfield(canvas, rng, count, y_limit, avoid=()):
    for _ in range(count):
        x, y = rng.next(canvas.width), rng.next(y_limit)
        if any(ax0 <= x <= ax1 and ay0 <= y <= ay1 for ax0, ay0, ax1, ay1 in avoid):
            continue
        pick = rng.next(100)
        if pick < 55:
            star(canvas, x, y, 1, GRAY)
        elif pick < 80:
            star(canvas, x, y, 1, SILVER)
        elif pick < 90:
            star(canvas, x, y, 1, WHITE)
        elif pick < 95:
            star(canvas, x, y, 1, YELLOW)
        else:
            star(canvas, x, y, 2, WHITE)


def ship(canvas, ox, oy, scale):
    """A small delta-wing ship flying up and to the right, its nose at the top
    right; (ox, oy) is the centre of the hull."""

    def pts(*coords):
        return [(ox + x * scale, oy + y * scale) for x, y in coords]

    # Exhaust, drawn first so the hull covers its root.
    canvas.polygon(pts((-3.2, 3.0), (-9.0, 9.5), (-2.0, 4.2)), RED)
    canvas.polygon(pts((-3.0, 3.2), (-6.8, 7.4), (-2.4, 3.9)), YELLOW)
    # Wings: lower side in gray, upper in silver.
    canvas.polygon(pts((-1.0, -1.0), (-6.0, -1.5), (-3.5, 2.5), (1.0, 1.0)), GRAY)
    canvas.polygon(pts((-1.0, -1.0), (1.0, 1.0), (1.5, 6.0), (-2.5, 3.5)), SILVER)
    # Hull from tail to nose.
    canvas.polygon(pts((6.5, -6.5), (-2.2, 0.8), (-3.6, 3.6), (-0.8, 2.2)), WHITE)
    canvas.polygon(pts((6.5, -6.5), (-0.8, 2.2), (-3.6, 3.6), (0.2, 2.6)), SILVER)
    # Cockpit.
    canvas.polygon(pts((3.2, -2.6), (1.6, -1.8), (2.2, -1.0), (3.6, -2.2)), AQUA)
    # Wing-tip lights.
    canvas.put(round(ox - 6.0 * scale), round(oy - 1.5 * scale), RED)
    canvas.put(round(ox + 1.5 * scale), round(oy + 6.0 * scale), LIME)


def ringed_planet(canvas, cx, cy, r):
    canvas.disc(cx, cy, r, PURPLE)
    canvas.disc(cx - r * 0.35, cy - r * 0.35, r * 0.45, FUCHSIA)
    canvas.disc(cx - r * 0.4, cy - r * 0.4, r * 0.2, WHITE)
    # The ring: an ellipse outline, hidden where it passes behind the planet.
    steps = 400
    for i in range(steps):
        a = 2 * math.pi * i / steps
        x = cx + math.cos(a) * r * 1.9
        y = cy + math.sin(a) * r * 0.45 - math.cos(a) * r * 0.25
        behind = math.sin(a) < 0 and (x - cx) ** 2 + (y - cy) ** 2 < r * r
        if not behind:
            canvas.put(int(x), int(y), SILVER if math.sin(a) > 0 else GRAY)


def horizon(canvas, cx, cy, r):
    """The rim of a large planet at the bottom, with a thin glowing atmosphere."""
    canvas.disc(cx, cy, r + 3, BLUE)
    canvas.disc(cx, cy, r + 1, AQUA)
    canvas.disc(cx, cy, r, TEAL)
    # Continents: dithered green patches on the lit surface.
    for (px, py, pr) in ((30, 300, 14), (105, 292, 10), (80, 310, 9)):
        for y in range(py - pr, py + pr + 1):
            for x in range(px - pr, px + pr + 1):
                inside_patch = (x - px) ** 2 + ((y - py) * 1.6) ** 2 <= pr * pr
                inside_planet = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= (r - 2) ** 2
                if inside_patch and inside_planet:
                    canvas.put(x, y, GREEN)


def draw_side():
    c = Canvas(148, 317, BLACK)
    rng = Rng(0x5D3D)
    sky(c, 150, 235, BLACK, NAVY)
    c.rect(0, 236, c.width - 1, c.height - 1, NAVY)
    horizon(c, 74, 317 + 250, 300)
    starfield(c, rng, 170, 262, avoid=((86, 18, 140, 56), (30, 120, 116, 200)))
    # A few bright stars placed by hand, clear of the ship and the planet.
    for x, y in ((18, 22), (127, 98), (40, 242), (118, 214), (12, 168)):
        star(c, x, y, 3, WHITE)
    ringed_planet(c, 112, 36, 11)
    ship(c, 70, 160, 4.0)
    return c


def draw_icon():
    """The ship over a round patch of night sky; outside the disc is transparent.
    Returns the picture and its transparency mask (True = transparent)."""
    c = Canvas(32, 32, BLACK)
    mask = [[True] * 32 for _ in range(32)]
    for y in range(32):
        for x in range(32):
            if (x + 0.5 - 16) ** 2 + (y + 0.5 - 16) ** 2 <= 15.5 ** 2:
                mask[y][x] = False
    c.disc(16, 16, 15.5, BLUE)
    c.disc(16, 16, 14.5, NAVY)
    sky(c, 1, 12, BLACK, NAVY)
    # Keep the dithered sky inside the disc.
    for y in range(32):
        for x in range(32):
            if (x + 0.5 - 16) ** 2 + (y + 0.5 - 16) ** 2 > 14.5 ** 2 and not mask[y][x]:
                c.put(x, y, BLUE)
    for x, y, colour in ((8, 8, WHITE), (22, 5, SILVER), (26, 20, WHITE), (6, 19, SILVER),
                         (12, 26, GRAY), (20, 27, SILVER), (25, 11, GRAY), (11, 4, GRAY)):
        c.put(x, y, colour)
    star(c, 24, 8, 2, WHITE)
    ship(c, 15, 17, 1.55)
    for y in range(32):
        for x in range(32):
            if mask[y][x]:
                c.put(x, y, BLACK)
    return c, mask


def folder(canvas, ox, colours):
    """A closed folder in the 16 x 16 cell starting at column ox."""
    outline, body, front, light = colours
    # Tab and back.
    canvas.rect(ox + 1, 3, ox + 6, 4, body)
    canvas.hline(ox + 2, ox + 5, 2, outline)
    canvas.put(ox + 1, 3, outline)
    canvas.put(ox + 6, 3, outline)
    canvas.hline(ox + 7, ox + 13, 4, outline)
    canvas.rect(ox + 1, 5, ox + 13, 13, body)
    # Front flap, a shade darker, with a highlight on its upper edge.
    canvas.rect(ox + 1, 7, ox + 13, 13, front)
    canvas.hline(ox + 2, ox + 12, 7, light)
    canvas.vline(ox + 1, 4, 13, outline)
    canvas.vline(ox + 14, 4, 13, outline)
    canvas.hline(ox + 1, ox + 14, 14, outline)
    canvas.hline(ox + 2, ox + 13, 5, light)


def draw_glyph():
    c = Canvas(32, 16, GLYPH_KEY)
    folder(c, 0, (BLACK, OLIVE, YELLOW, WHITE))
    # Disabled: the classic engraved look, a white copy one pixel down and right
    # under a gray silhouette.
    shape = Canvas(16, 16, GLYPH_KEY)
    folder(shape, 0, (BLACK, OLIVE, YELLOW, WHITE))
    for y in range(16):
        for x in range(16):
            if shape.get(x, y) == BLACK and x + 1 < 16 and y + 1 < 16:
                c.put(16 + x + 1, y + 1, WHITE)
    for y in range(16):
        for x in range(16):
            if shape.get(x, y) == BLACK:
                c.put(16 + x, y, GRAY)
    return c


# ---------------------------------------------------------------- file formats

def palette_bytes():
    return art_kit.palette_bytes(PALETTE)


def info_header(width, height, compression, image_size):
    """4 bits a pixel at 96 dpi, all 16 colours used."""
    return art_kit.info_header(width, height, 4, compression, image_size, 16, art_kit.PPM_96_DPI)


def packed_rows(canvas, height_rows=None):
    """Uncompressed 4-bit rows, bottom row first, each padded to 4 bytes."""
    rows = canvas.rows if height_rows is None else height_rows
    stride = ((canvas.width * 4 + 31) // 32) * 4
    out = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for x in range(0, canvas.width, 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < canvas.width else 0
            line.append(hi << 4 | lo)
        line.extend(b"\0" * (stride - len(line)))
        out += line
    return bytes(out)


def alternating_run(row, i):
    """Length of the run from i in which pixels alternate between row[i] and
    row[i + 1] (a plain run when they are equal): what one encoded pair holds."""
    if i + 1 >= len(row):
        return 1
    a, b = row[i], row[i + 1]
    n = 2
    while i + n < len(row) and n < 255 and row[i + n] == (a if n % 2 == 0 else b):
        n += 1
    return n


def rle4_row(row):
    out = bytearray()
    literal = []

    def flush():
        while literal:
            chunk, literal[:] = literal[:255], literal[255:]
            if len(chunk) < 3:
                # Absolute mode needs at least 3 pixels; 1 or 2 fit an encoded pair.
                b = chunk[1] if len(chunk) == 2 else 0
                out.extend((len(chunk), chunk[0] << 4 | b))
            else:
                out.extend((0, len(chunk)))
                data = bytearray()
                for k in range(0, len(chunk), 2):
                    lo = chunk[k + 1] if k + 1 < len(chunk) else 0
                    data.append(chunk[k] << 4 | lo)
                if len(data) % 2:
                    data.append(0)  # absolute runs end on a 16-bit boundary
                out.extend(data)

    i = 0
    while i < len(row):
        n = alternating_run(row, i)
        if n >= 4 or (n >= 2 and not literal):
            flush()
            b = row[i + 1] if n >= 2 else 0
            out.extend((n, row[i] << 4 | b))
            i += n
        else:
            literal.append(row[i])
            i += 1
    flush()
    return out


def rle4(canvas):
    out = bytearray()
    rows = list(reversed(canvas.rows))
    for k, row in enumerate(rows):
        out += rle4_row(row)
        out += b"\0\1" if k == len(rows) - 1 else b"\0\0"  # end of bitmap / of line
    return bytes(out)


def bmp(canvas, compressed):
    pixels = rle4(canvas) if compressed else packed_rows(canvas)
    header = info_header(canvas.width, canvas.height, BI_RLE4 if compressed else BI_RGB,
                         len(pixels))
    return art_kit.bmp_file(header, palette_bytes(), pixels)


def ico(canvas, mask):
    xor = packed_rows(canvas)
    and_rows = bytearray()
    for row in reversed(mask):
        bits = 0
        for x, transparent in enumerate(row):
            if transparent:
                bits |= 1 << (31 - x)
        and_rows += struct.pack(">I", bits)  # 32 pixels: already a 4-byte row
    # The image's header counts both masks in its height.
    image = info_header(32, 64, BI_RGB, len(xor) + len(and_rows)) + palette_bytes() + xor + and_rows
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + bytes(image)


def main(argv):
    outdir = art_kit.output_folder(argv, "make_art.py")
    if outdir is None:
        return 2
    icon, mask = draw_icon()
    files = {
        "side.bmp": bmp(draw_side(), compressed=True),
        "icon.ico": ico(icon, mask),
        "glyph.bmp": bmp(draw_glyph(), compressed=False),
    }
    art_kit.write_files(outdir, files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
