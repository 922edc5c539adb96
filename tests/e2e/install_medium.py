"""Distribution media for the installation tests: the game's files made up of test data, each
compressed by Debian's mscompress (an independent maker of the format) under the name the
installer expects, beside a copy of setup.exe."""

import os
import random
import shutil
import subprocess

# (source name, installed name) in the order of the full install.
FULL = [("Drift3d.ex_", "Drift3d.exe"), ("File_id.diz", "File_id.diz"),
        ("Drift3d.hl_", "Drift3d.hlp"), ("Drift3d.bm_", "Drift3d.bmp"),
        ("Dsplash.bm_", "Dsplash.bmp"), ("Readme.txt", "Readme.txt")] + \
       [(f"Wave{n}.wa_", f"Wave{n}.wav") for n in range(1, 13)]
MINIMUM = [f for f in FULL if f[1] != "Drift3d.hlp"]


def _content(name, rng):
    """Data that compresses somewhat, like the real files: text and repeated runs mixed with
    noise, a few kilobytes to a few tens of kilobytes."""
    parts = []
    for _ in range(rng.randint(4, 24)):
        kind = rng.random()
        if kind < 0.4:
            parts.append(bytes(rng.getrandbits(8) for _ in range(rng.randint(50, 800))))
        elif kind < 0.7:
            parts.append((f"{name} line {rng.randint(0, 9999)}\r\n" * rng.randint(5, 60)).encode())
        else:
            parts.append(bytes([rng.getrandbits(8)]) * rng.randint(20, 2000))
    return b"".join(parts)


def make_medium(directory, setup_exe, seed=3):
    """Writes the medium into `directory` and the originals into `directory`/../originals.
    Returns {installed name: original bytes}."""
    rng = random.Random(seed)
    originals_dir = os.path.join(os.path.dirname(directory), "originals")
    for d in (directory, originals_dir):
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)
    shutil.copy(setup_exe, os.path.join(directory, "setup.exe"))
    originals = {}
    for source, installed in FULL:
        data = _content(installed, rng)
        originals[installed] = data
        original = os.path.join(originals_dir, installed)
        with open(original, "wb") as f:
            f.write(data)
        if source == installed:
            shutil.copy(original, os.path.join(directory, source))
            continue
        work = os.path.join(directory, installed)
        shutil.copy(original, work)
        subprocess.run(["mscompress", work], check=True, stdout=subprocess.DEVNULL)
        # mscompress appends "_" to the whole name and leaves the original.
        os.rename(work + "_", os.path.join(directory, source))
        os.remove(work)
    return originals


def damage(directory, source, keep_fraction=0.5):
    """Cuts a compressed file short: its header still promises the whole length."""
    path = os.path.join(directory, source)
    size = os.path.getsize(path)
    with open(path, "r+b") as f:
        f.truncate(max(20, int(size * keep_fraction)))


def flip_literal(directory, source):
    """Changes one bit of a literal byte in the middle of a compressed file. The format has no
    checksum: the file still expands without an error, to the length its header gives, with
    one byte (and whatever later repeats it) different."""
    path = os.path.join(directory, source)
    with open(path, "rb") as f:
        data = bytearray(f.read())
    literals = []
    pos = 14  # after the header: a control byte, lowest bit first (1 literal, 0 a 2-byte match)
    while pos < len(data):
        control = data[pos]
        pos += 1
        for bit in range(8):
            if pos >= len(data):
                break
            if control >> bit & 1:
                literals.append(pos)
                pos += 1
            else:
                pos += 2
    data[literals[len(literals) // 2]] ^= 0x01
    with open(path, "wb") as f:
        f.write(data)
