"""Our files against the platform's expander, and our expander on the platform, under Wine.

Files compressed by lzpack must expand with Wine's LZCopy (lz32) to exactly what went in;
lz::CopyHandle, built for Windows, must expand them too, copy plain files, refuse damaged
ones and tell unusable handles apart; lzpack.exe must work both ways and fail cleanly. One
display-less Wine world of the harness's (tests/harness/wine_world.py, on PYTHONPATH).

Usage: wine_lzcopy_check.py TEMPLATE WORK_DIR LZPACK PROBE_EXE LZPACK_EXE
"""

import os
import random
import shutil
import subprocess
import sys

from wine_world import WineWorld, windows_path

LZERROR_READ, LZERROR_BADVALUE, LZERROR_UNKNOWNALG = -3, -7, -8
WINE_TIMEOUT = 120


def samples():
    rng = random.Random(3)
    words = b"the star drift ship engine of orbit Setup files install game 3D".split()
    text = b" ".join(rng.choice(words) for _ in range(60000))
    block = bytes(rng.randrange(256) for _ in range(4096))
    runs = b"".join(bytes([rng.randrange(256)]) * rng.randrange(1, 200) for _ in range(3000))
    return {
        "empty": b"",
        "one": b"x",
        "spaces": b" " * 300 + b"x",
        "text": text,
        "random": bytes(rng.randrange(256) for _ in range(70000)),
        # Matches a whole window back, where the position read is the one being written.
        "window-apart": block * 5,
        "runs": runs,
        "window-sized": text[:4096],
    }


class Wine:
    def __init__(self, world, work):
        self.world = world
        self.work = work
        self.runs = 0

    def run(self, *args, expect=0):
        """Runs a program to its end; returns its standard output's lines."""
        self.runs += 1
        out = os.path.join(self.work, f"wine-{self.runs}.out")
        err = os.path.join(self.work, f"wine-{self.runs}.err")
        with open(out, "wb") as o, open(err, "wb") as e:
            code = self.world.run(args, WINE_TIMEOUT, stdout=o, stderr=e).returncode
        with open(out) as o:
            lines = o.read().split()
        if code != expect:
            raise AssertionError(f"wine {' '.join(args)} exited with {code}, not {expect}; "
                                 f"see {err}")
        return lines


def main():
    template, work, lzpack, probe, lzpack_exe = sys.argv[1:6]
    shutil.rmtree(work, ignore_errors=True)
    data_dir = os.path.join(work, "data")
    os.makedirs(data_dir)
    failures = []

    pairs = []
    for name, data in samples().items():
        plain = os.path.join(data_dir, name + ".bin")
        with open(plain, "wb") as f:
            f.write(data)
        subprocess.run([lzpack, plain, plain[:-1] + "_"], check=True)
        pairs.append((name, data, plain[:-1] + "_"))

    # Damaged files for our expander: cut inside a match, a wrong length, another mode.
    with open(pairs[3][2], "rb") as f:
        good = f.read()
    damaged = {
        "cut": (good[:len(good) // 2 | 1], (LZERROR_READ, LZERROR_BADVALUE)),
        "long": (good[:10] + (len(pairs[3][1]) + 1).to_bytes(4, "little") + good[14:],
                 (LZERROR_BADVALUE,)),
        "mode": (good[:8] + b"B" + good[9:], (LZERROR_UNKNOWNALG,)),
    }
    for name, (data, _) in damaged.items():
        with open(os.path.join(data_dir, name + ".bi_"), "wb") as f:
            f.write(data)

    world = WineWorld(os.path.join(work, "prefix"), template=template)
    with world:
        wine = Wine(world, work)
        for tool in ("lz32", "ours"):
            args = [probe, tool]
            for name, _, packed in pairs:
                args += [windows_path(packed), windows_path(packed + f".{tool}")]
            results = wine.run(*args)
            for (name, data, packed), result in zip(pairs, results):
                with open(packed + f".{tool}", "rb") as f:
                    got = f.read()
                if got != data:
                    failures.append(f"{tool}: {name} expanded to {len(got)} bytes, "
                                    f"not the {len(data)} compressed")
                if tool == "ours" and int(result) != len(data):
                    failures.append(f"ours: {name} gave {result}, not {len(data)}")

        # Plain files are copied unchanged by ours.
        args = [probe, "ours"]
        for name, _, packed in pairs:
            plain = packed[:-1] + "n"
            args += [windows_path(plain), windows_path(plain + ".copy")]
        for (name, data, packed), result in zip(pairs, wine.run(*args)):
            with open(packed[:-1] + "n.copy", "rb") as f:
                if f.read() != data or int(result) != len(data):
                    failures.append(f"ours: plain {name} not copied unchanged ({result})")

        args = [probe, "ours"]
        for name in damaged:
            path = os.path.join(data_dir, name + ".bi_")
            args += [windows_path(path), windows_path(path + ".out")]
        for (name, (_, allowed)), result in zip(damaged.items(), wine.run(*args)):
            if int(result) not in allowed:
                failures.append(f"ours: damaged file {name} gave {result}, not one of {allowed}")

        want = {"null-source": "-1", "invalid-source": "-1", "closed-source": "-1",
                "null-dest": "-2", "invalid-dest": "-2", "closed-dest": "-2",
                "read-only-dest": "-2"}
        lines = wine.run(probe, "handles", windows_path(data_dir))
        got = dict(zip(lines[0::2], lines[1::2]))
        for case, code in want.items():
            if got.get(case) != code:
                failures.append(f"ours: handles {case} gave {got.get(case)}, not {code}")

        # lzpack.exe both ways, and a missing input: exit 1 and no output made.
        name, data, _ = pairs[3]
        plain = os.path.join(data_dir, name + ".bin")
        packed = os.path.join(data_dir, "win.bi_")
        back = os.path.join(data_dir, "win.back")
        wine.run(lzpack_exe, windows_path(plain), windows_path(packed))
        wine.run(lzpack_exe, "-d", windows_path(packed), windows_path(back))
        with open(back, "rb") as f:
            if f.read() != data:
                failures.append("lzpack.exe: the round trip changed the data")
        missing_out = os.path.join(data_dir, "never")
        wine.run(lzpack_exe, windows_path(os.path.join(data_dir, "nothere")),
                 windows_path(missing_out), expect=1)
        if os.path.exists(missing_out):
            failures.append("lzpack.exe: a failed run left its output")
        # The prefix copy stays as evidence of a failure.
        world.failed = bool(failures)

    for f in failures:
        print("FAIL", f)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
