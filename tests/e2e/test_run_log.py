"""/LOG under Wine, from the demo medium: a log that names a file setup reads or writes is
refused with nothing made (the record, a game file, the uninstaller, the medium's files), any
other file is added to and never cut, and every run, with the pages or without a display,
ends its log with `Exit code N`, N being the process's exit code. A run that shows nothing
says why it failed on its standard output; a question that cannot be shown is never answered
for the user."""

import os
import shutil
import subprocess
import unittest

import demo_medium_walk as walk
import harness
from install_wine import EXIT, INSTALL, WELCOME, message_box, wait_page
from wine_world import WineWorld, env_path, windows_path

EXIT_OK, EXIT_USAGE, EXIT_RUNNING, EXIT_CANCELLED, EXIT_NO_DISPLAY = 0, 1, 2, 11, 12
WINE_TIMEOUT = 120
QUESTION = "Do you want to remove Stardrift 3D and all of its components from C:\\DRIFT3D?"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def ending(log_path):
    """The log's last two lines, the second of them "Exit code N"."""
    text = read(log_path).decode("utf-8")
    if not text.endswith("\r\n"):
        raise AssertionError(f"the log does not end with a line end:\n{text}")
    return text[:-2].split("\r\n")[-2:]


class WithoutDisplay(unittest.TestCase):
    """The cases of a world with no display at all, one run after another in one prefix."""

    def test_logs_over_setups_files_are_refused_and_every_run_ends_its_log(self):
        work = os.path.join(env_path("E2E_WORK_DIR"), "run_log_no_display")
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        setup = walk.make_medium(os.path.join(work, "medium"),
                                 os.path.join(work, "make-demo-medium.log"))
        medium = os.path.dirname(setup)
        world = WineWorld(os.path.join(work, "prefix"),
                          template=env_path("STARDRIFT_PREFIX_TEMPLATE"))
        with world:
            drive_c = os.path.join(world.prefix, "drive_c")
            target = os.path.join(drive_c, "DRIFT3D")

            def run(*args):
                return world.run([setup, *args], WINE_TIMEOUT, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)

            self.assertEqual(run("/S").returncode, EXIT_OK, "the installation to guard")
            installed = {name: read(os.path.join(target, name)) for name in os.listdir(target)}
            medium_files = {name: read(os.path.join(medium, name)) for name in os.listdir(medium)}

            refused = [
                ("the record on a reinstall", ["/S", r"/LOG=C:\DRIFT3D\UNINSTAL.LST"]),
                ("the record on an uninstall", ["/uninstall", "/S", r"/LOG=C:\DRIFT3D\UNINSTAL.LST"]),
                ("the game's program", ["/S", r"/LOG=C:\DRIFT3D\Drift3d.exe"]),
                ("the uninstaller", ["/uninstall", "/S", r"/LOG=c:\drift3d\uninstal.exe"]),
                ("the medium's checksum list",
                 ["/S", "/LOG=" + windows_path(os.path.join(medium, "SHA256.SUM"))]),
                ("a compressed file of the medium",
                 ["/S", "/LOG=" + windows_path(os.path.join(medium, "Drift3d.ex_"))]),
            ]
            for why, args in refused:
                with self.subTest(why):
                    result = run(*args)
                    self.assertEqual(result.returncode, EXIT_USAGE, why)
                    self.assertIn("The log cannot be ", result.stdout.decode("utf-8"), why)
                    self.assertEqual(
                        {n: read(os.path.join(target, n)) for n in os.listdir(target)},
                        installed, f"{why}: the installation is as it was")
                    self.assertEqual(
                        {n: read(os.path.join(medium, n)) for n in os.listdir(medium)},
                        medium_files, f"{why}: the medium is as it was")

            with self.subTest("any other file is added to, never cut"):
                system_ini = os.path.join(drive_c, "windows", "system.ini")
                before = read(system_ini)
                self.assertEqual(run("/S", r"/LOG=C:\windows\system.ini").returncode, EXIT_OK)
                after = read(system_ini)
                self.assertTrue(after.startswith(before), "system.ini keeps what it held")
                self.assertTrue(after.endswith(b"Installation complete\r\nExit code 0\r\n"))

            cases = [
                ("the uninstall's question with no display", ["/uninstall"], EXIT_NO_DISPLAY,
                 "The question could not be shown: no message box could be made for "
                 f'"{QUESTION}"'),
                ("a group name the system reserves", ["/S", "/GROUP=CON"], EXIT_USAGE,
                 'The group name "CON" cannot be used: it is a device name the system '
                 "reserves."),
                ("a colon in a level of the directory", ["/S", r"/D=C:\A:B"], EXIT_USAGE,
                 r"The directory C:\A:B cannot be used: "),
                ("the help", ["/?"], EXIT_OK, "Usage: SETUP.EXE [options]"),
                ("the uninstall with /S", ["/uninstall", "/S"], EXIT_OK,
                 "Stardrift 3D was removed from your computer."),
            ]
            for n, (why, args, code, told) in enumerate(cases):
                with self.subTest(why):
                    log = os.path.join(work, f"run-{n}.log")
                    result = run(*args, f"/LOG={windows_path(log)}")
                    self.assertEqual(result.returncode, code, why)
                    text = read(log).decode("utf-8")
                    self.assertEqual(ending(log)[1], f"Exit code {code}", why)
                    self.assertIn(told, text, why)
                    if code != EXIT_OK or args == ["/?"]:
                        self.assertIn(told, result.stdout.decode("utf-8"), why)
                    self.assertNotIn("? No", text, f"{why}: nobody answered")
            self.assertFalse(os.path.exists(target), "the installation was removable throughout")


class WithPages(unittest.TestCase):
    """The pages and the uninstall's questions on a desktop, each run's log its own."""

    def test_every_way_through_the_pages_ends_the_log_with_the_exit_code(self):
        with harness.Session("run_log_pages") as s:
            setup = walk.make_medium(os.path.join(s.work_dir, "medium"),
                                     os.path.join(s.work_dir, "make-demo-medium.log"))
            runs = [0]

            def start(*args):
                runs[0] += 1
                log = os.path.join(s.work_dir, f"run-{runs[0]}.log")
                return s.start(setup, *args, f"/LOG={windows_path(log)}"), log

            def check(program, log, code, before, why):
                self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), code, why)
                self.assertEqual(ending(log), [before, f"Exit code {code}"], why)

            with self.subTest("cancelled on the welcome page, then Exit"):
                program, log = start()
                page = wait_page(s, WELCOME, walk.NEXT, timeout=60)
                s.click_child(page, "Cancel")
                s.click_child(wait_page(s, EXIT, walk.EXIT_BUTTON), walk.EXIT_BUTTON)
                check(program, log, EXIT_CANCELLED, "Setup was left without an installation",
                      "cancelled")

            with self.subTest("cancelled on the install page, Back, then Exit"):
                program, log = start()
                page = wait_page(s, WELCOME, walk.NEXT, timeout=60)
                s.key("alt+n")
                s.click_child(wait_page(s, INSTALL, walk.NEXT), "Cancel")
                s.click_child(wait_page(s, EXIT, walk.EXIT_BUTTON), "< &Back")
                s.click_child(wait_page(s, INSTALL, walk.NEXT), "Cancel")
                s.click_child(wait_page(s, EXIT, walk.EXIT_BUTTON), walk.EXIT_BUTTON)
                check(program, log, EXIT_CANCELLED, "Setup was left without an installation",
                      "Back then Exit")

            with self.subTest("a usage error with the pages"):
                program, log = start("/Bogus")
                s.click_child(message_box(s, "Unknown option: /Bogus"), "OK")
                check(program, log, EXIT_USAGE, '"/D=C:\\My Games\\Drift 3D"', "usage error")

            with self.subTest("completed"):
                program, log = start()
                wait_page(s, WELCOME, walk.NEXT, timeout=60)
                s.key("alt+n")
                wait_page(s, INSTALL, walk.NEXT)
                s.key("Return")
                s.wait_window(cls=EXIT, timeout=walk.INSTALL_TIMEOUT)
                walk.leave_exit_page(s)
                check(program, log, EXIT_OK, "Setup was left after a complete installation",
                      "completed")

            with self.subTest("the uninstall answered No"):
                program, log = start("/uninstall")
                s.click_child(message_box(s, QUESTION), "&No")
                check(program, log, EXIT_CANCELLED, "Nothing was removed", "No")

            with self.subTest("a second setup while the uninstall asks, then Yes"):
                program, log = start("/uninstall")
                box = message_box(s, QUESTION)
                second = s.start(setup, "/S")
                self.assertEqual(second.wait_exit(), EXIT_RUNNING, "the second is refused")
                with open(second.log, "rb") as f:
                    self.assertIn(b"Setup is Already Active!!\r\n", f.read(),
                                  "on its standard output")
                s.click_child(box, "&Yes")
                s.click_child(message_box(s, "was removed from your computer"), "OK")
                check(program, log, EXIT_OK, "Stardrift 3D was removed from your computer.",
                      "Yes")
                self.assertFalse(os.path.exists(walk.target_dir(s)), "removed")


if __name__ == "__main__":
    unittest.main()
