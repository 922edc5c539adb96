"""./run as a newcomer meets it on a machine without a display: it builds what is not built,
makes the demo medium, walks the installer's default path on a private Xvfb, leaves a
screenshot of the backdrop and of every page in build/screens/, reports where the game went and
the Start Menu entries made, ends with the installer's exit code 0, and leaves the user's own
Wine prefix alone. ./run --help says so."""

import os
import signal
import subprocess
import time
import unittest

import harness

ROOT = os.path.abspath(os.path.join(harness.HERE, "..", ".."))
RUN = os.path.join(ROOT, "run")
SCREENS = os.path.join(ROOT, "build", "screens")
SHOTS = ["1-backdrop.png", "2-welcome.png", "3-install.png", "4-exit.png"]
RUN_TIMEOUT = 540


def work_dir(name):
    path = os.path.join(harness.env_path("E2E_WORK_DIR"), name)
    os.makedirs(path, exist_ok=True)
    return path


def run(args, env, out_path, timeout):
    """Runs ./run with its output in a file (Wine's children would hold a pipe open); returns
    the exit code and the output. On time-out it is interrupted, so that its session ends its
    own Xvfb and wineserver, and the error says so."""
    with open(out_path, "wb") as out:
        proc = subprocess.Popen([RUN, *args], cwd=ROOT, env=env, stdin=subprocess.DEVNULL,
                                stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            code = proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.send_signal(signal.SIGINT)
            try:
                proc.wait(timeout=60)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
            raise AssertionError(f"./run did not end within {timeout} s; output in {out_path}")
    with open(out_path, encoding="utf-8", errors="replace") as f:
        return code, f.read()


def image_size(path):
    out = subprocess.run(["identify", "-format", "%m %w %h", path], capture_output=True,
                         text=True, timeout=60, check=True)
    return out.stdout.strip()


class WithoutDisplay(unittest.TestCase):
    def test_walks_the_default_path_and_leaves_the_screenshots(self):
        work = work_dir("run_script")
        users_prefix = os.path.join(work, "users-own-prefix")
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env["WINEPREFIX"] = users_prefix  # as if the user had one of their own
        started = time.time()
        code, output = run([], env, os.path.join(work, "run.out"), RUN_TIMEOUT)
        note = f"\n--- ./run said:\n{output[-3000:]}"
        self.assertEqual(code, 0, f"./run ends with 0{note}")

        said = [
            ("game installed in C:\\DRIFT3D", "where the game was installed"),
            ("DirectX Games/Stardrift 3D.lnk", "the game's Start Menu entry"),
            ("DirectX Games/Stardrift Help.lnk", "the help file's Start Menu entry"),
            ("setup.exe exit code: 0", "the installer's exit code"),
        ]
        for text, what in said:
            self.assertIn(text, output, f"./run reports {what}{note}")

        for name in SHOTS:
            path = os.path.join(SCREENS, name)
            self.assertTrue(os.path.exists(path), f"{name} is in build/screens{note}")
            self.assertGreaterEqual(os.path.getmtime(path), started - 1,
                                    f"{name} was made by this run, not left from an older one")
            self.assertEqual(image_size(path), "PNG 1024 768", f"{name} is the whole screen")
            self.assertGreater(harness.colours_in(path, (0, 0, 1024, 768)), 16,
                               f"{name} shows the installer, not an empty screen")
        self.assertFalse(os.path.exists(users_prefix), "the user's own Wine prefix is untouched")


class Help(unittest.TestCase):
    def test_help_says_what_run_does(self):
        work = work_dir("run_script_help")
        code, output = run(["--help"], dict(os.environ), os.path.join(work, "help.out"), 60)
        self.assertEqual(code, 0, "./run --help ends with 0")
        for text, what in [
            ("tools/bootstrap", "that it installs what is missing"),
            ("demo medium", "that it makes the demo medium"),
            ("build/wine-prefix", "the prefix of its own"),
            ("never used", "that the user's own prefix is left alone"),
            ("build/screens", "where the screenshots go"),
            ("Start Menu", "that it reports the Start Menu entries"),
            ("exit code", "that it reports the exit code"),
        ]:
            self.assertIn(text, output, f"--help tells {what}")


if __name__ == "__main__":
    unittest.main()
