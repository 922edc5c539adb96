"""The bench's games: deterministic files under the medium's 18 names. The game mixes the kinds
a game holds (code, text, bitmaps with slow rows and with scattered noise, waves, already
compressed data); the slow-row corpus has a bitmap of slowly changing rows under every name, the
kind the compressor finds slowest."""

import hashlib
import math
import os
import random
import struct
import zlib

# name: (kind, share of the game)
FILES = {
    "Drift3d.exe": ("code", 0.10), "File_id.diz": ("text", 0.0001), "Drift3d.hlp": ("text", 0.04),
    "Drift3d.bmp": ("slow-rows", 0.06), "Dsplash.bmp": ("noise-spots", 0.03),
    "Readme.txt": ("text", 0.01),
    **{f"Wave{i}.wav": ("wave", 0.04) for i in range(1, 7)},
    **{f"Wave{i}.wav": ("compressed", 0.085) for i in range(7, 13)},
}


def code(rng, n):
    ops = [rng.randbytes(rng.randint(1, 6)) for _ in range(400)]
    out = bytearray()
    while len(out) < n:
        out += rng.choice(ops) if rng.random() < 0.9 else rng.randbytes(4)
    return bytes(out[:n])


def text(rng, n):
    words = ["".join(rng.choice("etaoinshrdlucmfwyp") for _ in range(rng.randint(2, 9)))
             for _ in range(2000)]
    out = []
    size = 0
    while size < n:
        w = rng.choice(words[:rng.randint(50, 2000)])
        out.append(w)
        size += len(w) + 1
    return " ".join(out).encode()[:n]


def bitmap(rng, n, spots):
    width = 640
    rows = max(1, (n - 1078) // width)
    header = b"BM" + struct.pack("<IHHI", 1078 + rows * width, 0, 0, 1078)
    header += struct.pack("<IiiHHIIiiII", 40, width, rows, 1, 8, 0, rows * width, 0, 0, 256, 0)
    header += bytes(1024)
    row = bytearray(rng.randrange(256) for _ in range(width))
    out = bytearray(header)
    for y in range(rows):
        if spots:
            flat = bytearray([(y // 50) % 256]) * width
            for x in range(0, width, rng.randint(8, 14)):
                flat[x] = rng.randrange(256)
            out += flat
        else:
            for _ in range(8):
                row[rng.randrange(width)] = (row[rng.randrange(width)] + 1) % 256
            out += row
    return bytes(out)


def wave(rng, n):
    header = b"RIFF" + struct.pack("<I", n - 8) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, 22050, 22050, 1, 8) + b"data" + struct.pack("<I", n - 44)
    f = rng.uniform(200, 900)
    body = bytes(int(128 + 90 * math.sin(i * f / 22050 * 6.283) + rng.randint(-6, 6)) & 255
                 for i in range(n - 44))
    return header + body


def compressed(rng, n):
    return zlib.compress(rng.randbytes(n // 2) + text(rng, n), 9)[:n]


def make(directory, total, kind=None):
    """The game of about TOTAL bytes in DIRECTORY (kept when there already); with KIND, every
    file is of that kind."""
    if os.path.isdir(directory):
        return
    os.makedirs(directory + ".part", exist_ok=True)
    for name, (own_kind, share) in FILES.items():
        rng = random.Random(name)
        n = max(200, int(total * share))
        data = {"code": lambda: code(rng, n), "text": lambda: text(rng, n),
                "slow-rows": lambda: bitmap(rng, n, False),
                "noise-spots": lambda: bitmap(rng, n, True), "wave": lambda: wave(rng, n),
                "compressed": lambda: compressed(rng, n)}[kind or own_kind]()
        with open(os.path.join(directory + ".part", name), "wb") as f:
            f.write(data)
    os.rename(directory + ".part", directory)


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        while block := f.read(1 << 20):
            h.update(block)
    return h.hexdigest()


def contents(directory, names):
    """{name: (size, SHA-256)} of these files of DIRECTORY."""
    return {n: (os.path.getsize(os.path.join(directory, n)), digest(os.path.join(directory, n)))
            for n in names}


def differences(directory, expected):
    """What DIRECTORY lacks or holds otherwise of EXPECTED ({name: (size, SHA-256)}), as text
    for each file; empty when every file is there with its content."""
    wrong = []
    for name, (size, sha) in sorted(expected.items()):
        path = os.path.join(directory, name)
        if not os.path.isfile(path):
            wrong.append(f"{name} is missing")
        elif os.path.getsize(path) != size:
            wrong.append(f"{name} has {os.path.getsize(path)} bytes, not {size}")
        elif digest(path) != sha:
            wrong.append(f"{name} has other content")
    return wrong
