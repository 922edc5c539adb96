"""runtime/thread_primitives.cpp under Wine: the probe's threads throw, catch and lock at once.

The probe prints "ok" and exits 0 when every check held, or names what failed and exits 1.
One display-less Wine world of the harness's (tests/harness/wine_world.py, on PYTHONPATH).

Usage: wine_thread_primitives_check.py TEMPLATE WORK_DIR PROBE_EXE
"""

import os
import shutil
import subprocess
import sys

from wine_world import WineWorld

WINE_TIMEOUT = 120


def main():
    template, work, probe = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    world = WineWorld(os.path.join(work, "prefix"), template=template)
    with world:
        result = world.run([probe], WINE_TIMEOUT, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True)
        print(result.stdout, end="")
        if result.returncode != 0 or result.stdout.split() != ["ok"]:
            raise AssertionError(f"the probe exited with {result.returncode}; its errors:\n"
                                 f"{result.stderr}")
    print("the thread primitives hold under Wine")
    return 0


if __name__ == "__main__":
    sys.exit(main())
