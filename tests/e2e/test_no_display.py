"""setup.exe under Wine with no display at all: started with an option, the pages cannot come
up, and setup says so in its log and on its standard output and ends with its own exit code,
not the one of a user who left without installing. With no option it ends with 0, and says why
all the same. A display-less world of the harness's (wine_world.WineWorld), as the checks
without a desktop have."""

import os
import shutil
import subprocess
import unittest

from wine_world import WineWorld, env_path, windows_path

EXIT_NO_DISPLAY = 12
WINE_TIMEOUT = 120
WHY = "The pages could not be shown: Cannot create a window for SetupForm (error 0)\r\n"


class NoDisplay(unittest.TestCase):
    def world(self, name):
        work = os.path.join(env_path("E2E_WORK_DIR"), name)
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        world = WineWorld(os.path.join(work, "prefix"),
                          template=env_path("STARDRIFT_PREFIX_TEMPLATE"))
        return work, world

    def run_setup(self, world, *args):
        setup = os.path.join(env_path("STARDRIFT_WIN32_DIR"), "setup", "setup.exe")
        self.assertTrue(os.path.exists(setup), f"{setup} is missing: build the win32 preset first")
        return world.run([setup, *args], WINE_TIMEOUT, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)

    def test_options_without_s_end_with_their_own_code_and_the_reason(self):
        work, world = self.world("no_display_options")
        with world:
            for n, args in enumerate((["/MIN"], [r"/D=C:\X"])):
                with self.subTest(args=args):
                    # A log is added to, never cut: each run starts its own.
                    log = os.path.join(work, f"setup-{n}.log")
                    result = self.run_setup(world, *args, f"/LOG={windows_path(log)}")
                    self.assertEqual(result.returncode, EXIT_NO_DISPLAY,
                                     f"{args}: the pages could not be shown; Wine said:\n"
                                     f"{result.stderr.decode(errors='replace')[-2000:]}")
                    with open(log, "rb") as f:
                        self.assertEqual(f.read().decode("utf-8"), WHY + "Exit code 12\r\n")
                    self.assertEqual(result.stdout.decode("utf-8"), WHY)
                    self.assertFalse(os.path.exists(os.path.join(world.prefix, "drive_c", "X")),
                                     "nothing installed")

    def test_no_option_ends_with_0_and_says_why(self):
        _, world = self.world("no_display_plain")
        with world:
            result = self.run_setup(world)
            self.assertEqual(result.returncode, 0, "with no option every path ends with 0")
            self.assertEqual(result.stdout.decode("utf-8"), WHY)


if __name__ == "__main__":
    unittest.main()
