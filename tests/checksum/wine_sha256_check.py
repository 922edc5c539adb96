"""SHA-256 as the Windows build compiles it (32-bit), under Wine: each engine the processor
has, the portable one forced among them, gives the standard's digests and coreutils'
sha256sum's for files of many lengths. One prefix and one wineserver of the test's own.

Usage: wine_sha256_check.py TEMPLATE WORK_DIR PROBE_EXE FRESH_PREFIX SHA256SUM
"""

import os
import random
import shutil
import subprocess
import sys

WINE_TIMEOUT = 120

# FIPS 180-2's examples: (message, digest)
STANDARD = [
    (b"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"),
    (b"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"),
    (b"a" * 1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"),
    (b"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"),
]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def processor_has_sha():
    with open("/proc/cpuinfo") as f:
        return " sha_ni" in f.read()


def main():
    template, work, probe, fresh_prefix, sha256sum = sys.argv[1:6]
    shutil.rmtree(work, ignore_errors=True)
    data_dir = os.path.join(work, "data")
    os.makedirs(data_dir)
    rng = random.Random(11)
    files = {}  # path -> the digest it must have
    for i, (message, digest) in enumerate(STANDARD):
        files[os.path.join(data_dir, f"standard-{i}")] = (message, digest)
    for length in (55, 56, 63, 64, 65, 119, 120, 65535, 65536, 65537, 3 * 1024 * 1024 + 5):
        files[os.path.join(data_dir, f"random-{length}")] = (rng.randbytes(length), None)
    for path, (data, _) in files.items():
        with open(path, "wb") as f:
            f.write(data)
    independent = {}
    for line in subprocess.run([sha256sum, *files], check=True, capture_output=True,
                               text=True).stdout.splitlines():
        digest, path = line.split(maxsplit=1)
        independent[path.lstrip("*")] = digest

    prefix = os.path.join(work, "prefix")
    subprocess.run([fresh_prefix, template, prefix], check=True)
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
               WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml=")
    env.pop("DISPLAY", None)
    try:
        by_windows = {windows_path(p): p for p in files}
        run = subprocess.run(["wine", probe, *by_windows], capture_output=True, text=True,
                             env=env, timeout=WINE_TIMEOUT)
    finally:
        subprocess.run(["wineserver", "-k"], env=env, check=False)

    failures = []
    if run.returncode != 0:
        failures.append(f"the probe exited with {run.returncode}: {run.stderr[-500:]}")
    got = {}
    for line in run.stdout.splitlines():
        engine, digest, name = line.split(maxsplit=2)
        got[(engine, by_windows.get(name, name))] = digest
    engines = ["portable"] + (["sha-instructions"] if processor_has_sha() else [])
    for engine in engines:
        for path, (_, standard) in files.items():
            digest = got.get((engine, path))
            name = os.path.basename(path)
            if digest != independent[path]:
                failures.append(f"{engine}, {name}: {digest}, sha256sum says {independent[path]}")
            if standard and digest != standard:
                failures.append(f"{engine}, {name}: {digest}, the standard says {standard}")
    if {e for e, _ in got} != set(engines):
        failures.append(f"engines run: {sorted({e for e, _ in got})}, expected {engines}")

    for f in failures:
        print("FAIL", f)
    print(f"{len(failures)} failures, engines {engines}")
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
