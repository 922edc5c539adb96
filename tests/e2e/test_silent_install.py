"""setup.exe /S under Wine, from the demo medium as mkmedium makes it: the installation runs
without a page or a question, the group and its items are made as Program Manager's are, the
exit code says how it ended and /LOG writes each step in UTF-8. A damaged medium ends with the
file's exit code, its reason in the log, and no message box waiting for anyone; a run killed while it
expands leaves what the next run and the uninstall finish."""

import hashlib
import os
import signal
import unittest

import demo_medium_walk as walk
import harness
import install_medium
import wine_world
from uninstall_wine import ENTRY, installed_programs, registry_string, split_command

TARGET = "C:\\My Games\\Drift 3D"
GROUP = "Space, Games (3D)"
EXIT_FILE = 5
INCOMPLETE_ENTRY = "Stardrift3D|||Stardrift 3D (incomplete installation)"


def _is_setup(pid):
    """Whether a host process of the session is the installer itself."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return b"setup.exe" in f.read().lower()
    except OSError:
        return False


class SilentInstall(unittest.TestCase):
    def medium(self, session):
        return walk.make_medium(os.path.join(session.work_dir, "medium"),
                                os.path.join(session.work_dir, "make-demo-medium.log"))

    def read_log(self, path):
        with open(path, "rb") as f:
            return f.read().decode("utf-8")  # strict: the log is UTF-8

    def test_into_blanks_and_a_comma(self):
        with harness.Session("silent_install_blanks") as s:
            setup = self.medium(s)
            log = os.path.join(s.work_dir, "setup log.txt")
            program = s.start(setup, "/S", f"/D={TARGET}", f"/GROUP={GROUP}",
                              f"/LOG={harness.windows_path(log)}")
            self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0,
                             "exit code 0: the installation completed")
            target = os.path.join(s.prefix, "drive_c", "My Games", "Drift 3D")
            self.assertEqual(sorted(os.listdir(target)), sorted(walk.FULL + walk.UNINSTALL_FILES))
            for name in walk.FULL:
                self.assertEqual(walk.read(os.path.join(target, name)),
                                 walk.read(walk.original(s.win32_dir, name)), name)
            groups = walk.programs_dir(s)
            self.assertEqual(walk.group_items(s, GROUP), ["Stardrift 3D.lnk", "Stardrift Help.lnk"],
                             "one group of exactly that name")
            for piece in ("Space", "Games (3D)"):
                self.assertFalse(os.path.isdir(os.path.join(groups, piece)), f"no group {piece!r}")
            self.assertIn(ENTRY, installed_programs(s), "registered for uninstalling")
            text = self.read_log(log)
            for line in ("Full install from ", f'into {TARGET}, group "{GROUP}"',
                         f"Made the target directory {TARGET}",
                         f"Start Menu: the group folder ",
                         f"\\{GROUP}\\Stardrift 3D.lnk to {TARGET}\\DRIFT3D.EXE\r\n",
                         "Installation complete\r\nExit code 0\r\n"):
                self.assertIn(line, text, "the log")
            self.assertFalse([w for w in s.windows(accessibility=False)["windows"]
                              if w["class"] in (walk.WELCOME, walk.INSTALL, walk.EXIT,
                                                "TSetupForm", "#32770")],
                             "no page and no message box is left")

    def test_damaged_medium(self):
        with harness.Session("silent_install_damaged") as s:
            setup = self.medium(s)
            # Not the largest file, so that some are begun before it.
            install_medium.flip_literal(os.path.dirname(setup), "Wave2.wa_")
            log = os.path.join(s.work_dir, "setup.log")
            program = s.start(setup, "/S", f"/LOG={harness.windows_path(log)}")
            # A message box would hold the program: that it ends at all shows there is none.
            self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), EXIT_FILE,
                             "the exit code of a file that could not be installed")
            text = self.read_log(log)
            self.assertIn("Wave2.wa_: its content is not what the checksum list gives\r\n"
                          "ERROR copying file!!\r\n", text)
            self.assertIn(f"Exit code {EXIT_FILE}\r\n", text)
            # The files go side by side, the largest first, and none is begun after the
            # failure: those larger than the damaged one were begun before it, and so are
            # installed; of the others, whichever got that far.
            target = walk.target_dir(s)
            installed = sorted(set(os.listdir(target)) - set(walk.UNINSTALL_FILES))
            self.assertNotIn("Wave2.wav", installed, "nothing of it")
            self.assertFalse([n for n in installed if n.endswith(".~")], "nothing half-written")
            self.assertEqual(sorted(set(os.listdir(target)) & set(walk.UNINSTALL_FILES)),
                             walk.UNINSTALL_FILES, "the record and the uninstaller")
            sizes = {n: os.path.getsize(walk.original(s.win32_dir, n)) for n in walk.FULL}
            larger = [n for n in walk.FULL if sizes[n] > sizes["Wave2.wav"]]
            self.assertTrue(larger, "the damaged file is not the largest")
            self.assertLessEqual(set(larger), set(installed), "the larger files")
            for name in installed:
                self.assertEqual(walk.read(os.path.join(target, name)),
                                 walk.read(walk.original(s.win32_dir, name)), name)
                self.assertIn(f"\\{name} (", text, f"{name} told in the log")
            with open(os.path.join(target, "UNINSTAL.LST"), encoding="utf-8") as f:
                recorded = sorted(line.split(" ", 3)[3] for line in f.read().splitlines()
                                  if line.startswith("file "))
            self.assertEqual(recorded, installed, "the record lists exactly what is installed")
            self.assertIsNone(walk.group_items(s), "no group")
            self.assertIn(INCOMPLETE_ENTRY, installed_programs(s),
                          "listed as incomplete, to be removed")

    def test_killed_while_it_expands(self):
        """A run killed while it writes a file leaves a record of what it made: a second run
        completes, and its uninstall leaves nothing of either, the directory the killed run
        made included."""
        with harness.Session("silent_install_killed") as s:
            medium = os.path.join(s.work_dir, "medium")
            originals = install_medium.make_medium(
                medium, os.path.join(s.win32_dir, "setup", "setup.exe"))
            # A large plain file, so that its expansion takes a moment to catch.
            big = (b"Stardrift 3D read me " * 64 + b"\r\n") * 200_000
            with open(os.path.join(medium, "Readme.txt"), "wb") as f:
                f.write(big)
            originals["Readme.txt"] = big
            with open(os.path.join(medium, "SHA256.SUM"), "w", newline="") as f:
                for _, name in install_medium.FULL:
                    data = originals[name]
                    f.write(f"{hashlib.sha256(data).hexdigest()} {len(data)} {name}\r\n")
            setup = os.path.join(medium, "setup.exe")
            target = os.path.join(s.prefix, "drive_c", "GAMES", "DRIFT3D")
            temporary = os.path.join(target, "Readme.txt.~")
            program = s.start(setup, "/S", "/D=C:\\GAMES\\DRIFT3D")
            harness.wait_until(lambda: os.path.exists(temporary), walk.INSTALL_TIMEOUT,
                               f"{temporary} being written")
            pids = [p for p in wine_world.prefix_pids(s.prefix) if _is_setup(p)]
            self.assertEqual(len(pids), 1, f"one setup process: {pids}")
            os.kill(pids[0], signal.SIGKILL)
            program.wait_exit(timeout=60)
            self.assertTrue(os.path.exists(temporary), "killed half-way through the file")
            self.assertIn(INCOMPLETE_ENTRY, installed_programs(s))

            again = s.start(setup, "/S", "/D=C:\\GAMES\\DRIFT3D")
            self.assertEqual(again.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0, "completed")
            self.assertEqual(sorted(os.listdir(target)), sorted(walk.FULL + walk.UNINSTALL_FILES))
            self.assertIn(ENTRY, installed_programs(s), "listed as complete")
            s.wait_shell_idle()

            program, args = split_command(registry_string(s, "QuietUninstallString"))
            # By the path the entry gives: the record is taken only for the folder it names.
            uninstaller = s.start(program, *args)
            self.assertEqual(uninstaller.wait_exit(timeout=120), 0, "the uninstall completed")
            games = os.path.join(s.prefix, "drive_c", "GAMES")
            harness.wait_until(lambda: not os.path.exists(games), 60,
                               f"{games}, made by the killed run, gone",
                               lambda: str(list(os.walk(games))))
            self.assertIsNone(walk.group_items(s), "no group")
            # The copy removes the entry last, once the directories are gone.
            harness.wait_until(
                lambda: not [e for e in installed_programs(s) if e.startswith("Stardrift3D|")],
                60, "not listed", lambda: str(installed_programs(s)))


if __name__ == "__main__":
    unittest.main()
