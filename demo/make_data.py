#!/usr/bin/env python3
"""Writes the demo game's data files into OUTDIR:

    Drift3d.bmp Dsplash.bmp Wave1.wav ... Wave12.wav Readme.txt File_id.diz Drift3d.hlp

Everything is computed from code with a fixed pseudo-random sequence, so the
files are the same byte for byte on every run. Standard library only.
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "art"))
from art_kit import (BI_RGB, PPM_72_DPI, Rng, bmp_file, info_header,  # noqa: E402
                     output_folder, palette_bytes, write_files)

# ---------------------------------------------------------------- shared helpers


def clamp(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


# ---------------------------------------------------------------- pictures

# The palette of both pictures: 0..127 night sky from black to blue, 128..191
# warm light (red to yellow to white) for engines and suns, 192..255 grays.
def palette():
    colours = []
    for i in range(128):
        t = i / 127
        colours.append((int(40 * t * t), int(70 * t * t), int(40 + 215 * t) if i else 0))
    for i in range(64):
        t = i / 63
        colours.append((255, int(255 * min(1, 2 * t)), int(255 * max(0, 2 * t - 1))))
    for i in range(64):
        g = int(255 * i / 63)
        colours.append((g, g, g))
    return colours


SKY, WARM, GRAY = 0, 128, 192


def sky_index(t):
    return SKY + clamp(int(t * 127), 0, 127)


def warm_index(t):
    return WARM + clamp(int(t * 63), 0, 63)


def gray_index(t):
    return GRAY + clamp(int(t * 63), 0, 63)


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [[0] * width for _ in range(height)]

    def put(self, x, y, index):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = index

    def brighten(self, x, y, index):
        """Puts a gray only where it is brighter than what is there."""
        if 0 <= x < self.width and 0 <= y < self.height:
            old = self.rows[y][x]
            if old < GRAY or old < index:
                self.rows[y][x] = index


def smooth_noise(rng, cells):
    """A cells x cells grid of values in 0..1, read back with bilinear blending:
    soft clouds for the nebula."""
    grid = [[rng.next(1000) / 999 for _ in range(cells + 1)] for _ in range(cells + 1)]

    def at(u, v):
        x, y = u * cells, v * cells
        x0, y0 = min(int(x), cells - 1), min(int(y), cells - 1)
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = grid[y0][x0] * (1 - fx) + grid[y0][x0 + 1] * fx
        bottom = grid[y0 + 1][x0] * (1 - fx) + grid[y0 + 1][x0 + 1] * fx
        return top * (1 - fy) + bottom * fy

    return at


def nebula_sky(pic, rng):
    coarse, fine = smooth_noise(rng, 4), smooth_noise(rng, 12)
    for y in range(pic.height):
        for x in range(pic.width):
            u, v = x / pic.width, y / pic.height
            cloud = clamp(coarse(u, v) * 0.7 + fine(u, v) * 0.3 - 0.35, 0, 1) * 1.1
            pic.put(x, y, sky_index(cloud * 0.75))


def stars(pic, rng, count):
    for _ in range(count):
        x, y = rng.next(pic.width), rng.next(pic.height)
        level = rng.next(100)
        if level < 90:
            pic.brighten(x, y, gray_index(0.35 + level / 150))
        else:
            pic.brighten(x, y, gray_index(1.0))
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                pic.brighten(x + dx, y + dy, gray_index(0.55))


def sun(pic, cx, cy, r):
    for y in range(int(cy - 2 * r), int(cy + 2 * r) + 1):
        for x in range(int(cx - 2 * r), int(cx + 2 * r) + 1):
            d = math.hypot(x - cx, y - cy) / r
            if d <= 1:
                pic.put(x, y, warm_index(1 - d * 0.4))
            elif d <= 2 and pic.rows[clamp(y, 0, pic.height - 1)][clamp(x, 0, pic.width - 1)] < WARM:
                # A corona that fades into the sky around it.
                glow = (2 - d) ** 2
                if glow > 0.15:
                    pic.put(x, y, warm_index(glow * 0.5))


def planet(pic, cx, cy, r, light):
    lx, ly = light
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            dx, dy = (x - cx) / r, (y - cy) / r
            d2 = dx * dx + dy * dy
            if d2 > 1:
                continue
            dz = math.sqrt(1 - d2)
            shade = clamp(dx * lx + dy * ly + dz * 0.4, 0, 1)
            bands = 0.12 * math.sin(dy * 9 + dx * 2)
            pic.put(x, y, sky_index(clamp(0.25 + shade * 0.7 + bands, 0, 1)))


# A 5 x 7 pixel font for the few letters the titles use.
FONT = {
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    " ": ["00000"] * 7,
}


def text(pic, x, y, s, scale, index, shadow):
    for k, ch in enumerate(s):
        rows = FONT[ch]
        for j, row in enumerate(rows):
            for i, bit in enumerate(row):
                if bit == "1":
                    px, py = x + (k * 6 + i) * scale, y + j * scale
                    for yy in range(scale):
                        for xx in range(scale):
                            pic.put(px + xx + scale // 2, py + yy + scale // 2, shadow)
                            pic.put(px + xx, py + yy, index)


def text_width(s, scale):
    return (len(s) * 6 - 1) * scale


def draw_splash():
    pic = Picture(320, 200)
    rng = Rng(0xD5)
    nebula_sky(pic, rng)
    stars(pic, rng, 260)
    planet(pic, 250, 150, 42, (-0.7, -0.5))
    sun(pic, 40, 36, 9)
    title = "STARDRIFT 3D"
    text(pic, (320 - text_width(title, 4)) // 2, 60, title, 4, gray_index(1.0), SKY + 8)
    sub = "DEMO"
    text(pic, (320 - text_width(sub, 3)) // 2, 104, sub, 3, warm_index(0.55), SKY + 8)
    return pic


def draw_backdrop():
    """The game's playfield background, a square that it tiles."""
    pic = Picture(256, 256)
    rng = Rng(0xB3)
    nebula_sky(pic, rng)
    stars(pic, rng, 420)
    sun(pic, 190, 70, 6)
    planet(pic, 70, 190, 28, (0.6, -0.6))
    return pic


def bmp8(pic):
    """An uncompressed 8-bit BMP, the form every picture reader takes."""
    stride = (pic.width + 3) & ~3
    pixels = b"".join(bytes(row) + b"\0" * (stride - pic.width) for row in reversed(pic.rows))
    info = info_header(pic.width, pic.height, 8, BI_RGB, len(pixels), 256, PPM_72_DPI)
    return bmp_file(info, palette_bytes(palette()), pixels)


# ---------------------------------------------------------------- sounds

RATE = 11025


def wave(samples):
    """8-bit unsigned mono PCM at 11025 Hz; samples are in -1 .. 1."""
    data = bytes(clamp(int(128 + 127 * s), 0, 255) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack(
        "<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"  # chunks are padded to an even length
    return b"RIFF" + struct.pack("<I", len(body)) + body


def envelope(i, n, attack=0.01, release=0.3):
    t = i / n
    a = min(1.0, t / attack) if attack else 1.0
    r = min(1.0, (1 - t) / release) if release else 1.0
    return a * r


def tone(seconds, freq_at, shape="sine", volume=0.8, noise=0.0, rng=None, release=0.3):
    """A tone whose frequency follows freq_at(t) with t in 0..1."""
    n = int(RATE * seconds)
    phase, out = 0.0, []
    for i in range(n):
        phase += freq_at(i / n) / RATE
        p = phase % 1.0
        if shape == "square":
            s = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            s = 2 * p - 1
        else:
            s = math.sin(2 * math.pi * p)
        if noise:
            s = s * (1 - noise) + rng.unit() * noise
        out.append(s * volume * envelope(i, n, release=release))
    return out


def rumble(seconds, rng, smooth, volume=0.9):
    """Low-passed noise that dies away: explosions and hits."""
    n = int(RATE * seconds)
    value, out = 0.0, []
    for i in range(n):
        value += (rng.unit() - value) * smooth
        out.append(value * volume * (1 - i / n) ** 2 * 2.5)
    return out


def notes(seq, seconds_each, shape="square", volume=0.6):
    out = []
    for f in seq:
        out += tone(seconds_each, lambda t, f=f: f, shape, volume, release=0.2)
    return out


def sounds():
    rng = Rng(0x3D)
    return [
        tone(0.25, lambda t: 1800 - 1400 * t, "square", 0.6),                # laser
        rumble(0.8, rng, 0.08),                                               # explosion
        tone(0.6, lambda t: 70 + 8 * math.sin(t * 40), "saw", 0.5, 0.2, rng),  # engine
        notes([660, 880, 1320], 0.07),                                        # pickup
        tone(0.5, lambda t: 500 + 200 * math.sin(t * 60), "sine", 0.7),       # shield
        tone(0.7, lambda t: 150 + 1500 * t * t, "saw", 0.5),                  # warp
        notes([900, 600, 900, 600], 0.12, "square", 0.5),                     # alarm
        tone(0.04, lambda t: 1200, "square", 0.5, release=0.5),               # menu click
        tone(0.5, lambda t: 400 - 250 * t, "saw", 0.5, 0.5, rng),             # missile
        rumble(0.2, rng, 0.3),                                                # hit
        tone(0.6, lambda t: 600 * (1 - t) + 60, "square", 0.4),               # power down
        notes([523, 659, 784, 1047], 0.12, "square", 0.5),                    # fanfare
    ]


# ---------------------------------------------------------------- texts


def dos_text(lines):
    return "".join(line + "\r\n" for line in lines).encode("ascii")


README = [
    "STARDRIFT 3D - Demo",
    "===================",
    "",
    "This is the demo of Stardrift 3D, a small game that ships with the",
    "Stardrift 3D installer so that the installer has something real to",
    "install. It opens a window and flies you through a starfield.",
    "",
    "Running the demo",
    "----------------",
    "Start Drift3d.exe, or double-click the Stardrift 3D icon in the",
    "Program Manager group that Setup created. Press Esc to quit.",
    "",
    "Files",
    "-----",
    "Drift3d.exe     the demo program",
    "Drift3d.hlp     the help file (a placeholder in this demo)",
    "Drift3d.bmp     the playfield background",
    "Dsplash.bmp     the title picture",
    "Wave1.wav ... Wave12.wav   sound effects",
    "File_id.diz     the short description for archives",
    "Readme.txt      this file",
    "",
    "Every file of the demo is generated from source when the project is",
    "built; none of them is taken from anywhere else.",
]

FILE_ID = [
    "STARDRIFT 3D  (demo)",
    "A small starfield flight for Windows,",
    "shipped with the Stardrift 3D installer.",
    "Needs Windows 7 or later, or Wine.",
    "Start Drift3d.exe; Esc quits.",
]

HELP = [
    "Stardrift 3D help",
    "",
    "This file stands in for the game's help file. The demo has no help",
    "pages: start Drift3d.exe and press Esc to quit.",
]


def main(argv):
    outdir = output_folder(argv, "make_data.py")
    if outdir is None:
        return 2
    files = {
        "Drift3d.bmp": bmp8(draw_backdrop()),
        "Dsplash.bmp": bmp8(draw_splash()),
        "Readme.txt": dos_text(README),
        "File_id.diz": dos_text(FILE_ID),
        "Drift3d.hlp": dos_text(HELP),
    }
    for k, samples in enumerate(sounds(), start=1):
        files["Wave%d.wav" % k] = wave(samples)
    write_files(outdir, files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
