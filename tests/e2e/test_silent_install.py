"""setup.exe /S under Wine, from the demo medium as mkmedium makes it: the installation runs
without a page or a question, the group and its items are made as Program Manager's are, the
exit code says how it ended and /LOG writes each step in UTF-8. A damaged medium ends with the
file's exit code, its reason in the log, and no message box waiting for anyone."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "harness"))
import demo_medium_walk as walk  # noqa: E402
import harness  # noqa: E402
import install_medium  # noqa: E402
from uninstall_wine import ENTRY, installed_programs  # noqa: E402

TARGET = "C:\\My Games\\Drift 3D"
GROUP = "Space, Games (3D)"
EXIT_FILE = 5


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
            install_medium.flip_literal(os.path.dirname(setup), "Drift3d.bm_")
            log = os.path.join(s.work_dir, "setup.log")
            program = s.start(setup, "/S", f"/LOG={harness.windows_path(log)}")
            # A message box would hold the program: that it ends at all shows there is none.
            self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), EXIT_FILE,
                             "the exit code of a file that could not be installed")
            text = self.read_log(log)
            self.assertIn("Drift3d.bm_: its content is not what the checksum list gives\r\n"
                          "ERROR copying file!!\r\n", text)
            self.assertIn(f"Exit code {EXIT_FILE}\r\n", text)
            target = walk.target_dir(s)
            self.assertEqual(sorted(os.listdir(target)),
                             sorted(["Drift3d.exe", "File_id.diz", "Drift3d.hlp"]),
                             "the files before it, nothing of it, nothing half-written")
            self.assertIsNone(walk.group_items(s), "no group")
            self.assertNotIn(ENTRY, installed_programs(s), "nothing registered")


if __name__ == "__main__":
    unittest.main()
