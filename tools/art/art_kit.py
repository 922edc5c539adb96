"""What the build's picture scripts (setup/res/make_art.py, demo/make_data.py) share: a fixed
pseudo-random sequence, the Windows bitmap's headers and the writing of the files. Standard
library only."""

import os
import struct
import sys

BI_RGB, BI_RLE4 = 0, 2
# Pixels per metre written in a header: 96 and 72 dots per inch.
PPM_96_DPI = 3780
PPM_72_DPI = 2835


class Rng:
    """A small linear congruential generator: the same sequence on every run and every Python
    version, which the random module does not promise."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) & 0xFFFFFFFF
        return (self.state >> 16) % bound

    def unit(self):
        """A number in -1 .. 1."""
        return self.next(65536) / 32768.0 - 1.0


def palette_bytes(colours):
    """A colour table from (r, g, b) triples."""
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)


def info_header(width, height, bits, compression, image_size, colours_used, pixels_per_metre):
    """A BITMAPINFOHEADER; every colour of the table counts as used and important."""
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size,
                       pixels_per_metre, pixels_per_metre, colours_used, colours_used)


def bmp_file(info, colour_table, pixels):
    """A .bmp file: the file header, then the info header, the colour table and the pixels."""
    offset = 14 + len(info) + len(colour_table)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + info + colour_table + pixels


def output_folder(argv, script):
    """OUTDIR, the one argument, made if missing; None, after the usage line, without it."""
    if len(argv) != 2:
        sys.stderr.write(f"usage: {script} OUTDIR\n")
        return None
    os.makedirs(argv[1], exist_ok=True)
    return argv[1]


def write_files(outdir, files):
    """Writes each {name: bytes} into outdir, beside and renamed, so a build never sees half a
    file."""
    for name, data in files.items():
        path = os.path.join(outdir, name)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)
