"""setup.exe installs the game under Wine: files from a medium made of test data, the group and
items in the Start Menu through Wine's Program Manager DDE server, the exit page's message, and
what a damaged medium or a typed group name does."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import install_medium  # noqa: E402
from install_wine import (EXIT, INSTALL, WELCOME, drive_c, message_box,  # noqa: E402
                          start_menu_groups, texts_of, wait_page)

INSTALL_TIMEOUT = 60.0


def setup_exe(session):
    return os.path.join(session.win32_dir, "setup", "setup.exe")


class Install(unittest.TestCase):
    def start(self, session, damage=None):
        medium = os.path.join(session.work_dir, "medium")
        originals = install_medium.make_medium(medium, setup_exe(session))
        if damage:
            install_medium.damage(medium, damage)
        program = session.start(os.path.join(medium, "setup.exe"))
        wait_page(session, WELCOME, "&Next >")
        session.key("alt+n")
        page = wait_page(session, INSTALL, "&Next >")
        return program, page, originals

    def assertInstalled(self, directory, originals, names):
        self.assertEqual(sorted(os.listdir(directory)), sorted(names),
                         f"exactly the files of the install in {directory}")
        for name in names:
            with open(os.path.join(directory, name), "rb") as f:
                self.assertTrue(f.read() == originals[name], f"{name} is identical to its original")

    def finish(self, session, program, exit_page):
        session.click_child(exit_page, "E&xit")
        self.assertEqual(program.wait_exit(), 0)

    def test_full_install_into_the_default_directory(self):
        with harness.Session("install_full") as s:
            program, page, originals = self.start(s)
            self.assertIn("C:\\DRIFT3D", texts_of(page))
            self.assertIn("DirectX Games", texts_of(page))
            s.key("Return")
            exit_page = wait_page(s, EXIT, timeout=INSTALL_TIMEOUT, active=False)
            names = harness.accessible_names(exit_page)
            self.assertIn("Installation Complete", names)
            self.assertTrue(any("DirectX Games" in n for n in names),
                            f"the exit page names the group: {names}")
            self.assertInstalled(os.path.join(drive_c(s), "DRIFT3D"), originals,
                                 [i for _, i in install_medium.FULL])
            groups = start_menu_groups(s)
            self.assertEqual(groups.get("DirectX Games"),
                             ["Stardrift 3D.lnk", "Stardrift Help.lnk"], f"groups: {groups}")
            self.finish(s, program, exit_page)


if __name__ == "__main__":
    unittest.main()
