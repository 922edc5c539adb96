"""What the window shows is what setup.exe uses: a group name that another program sets in the
install page's combo box with WM_SETTEXT (as automation and dictation tools do), in its field
or on the combo box itself, is the name the installation gives Program Manager and the exit
page names; the directory field, which only the directory dialog fills, keeps its text."""

import os
import unittest

import harness
import install_medium
from install_wine import (EXIT, INSTALL, WELCOME, drive_c, leave_exit_page,
                          setup_exe, start_menu_groups, texts_of, wait_page)

INSTALL_TIMEOUT = 60.0
NAME = "Space Games"


def set_text(session, path, text):
    """Sends WM_SETTEXT from a program of its own to a child of the install page."""
    helper = session.start(os.path.join(session.win32_dir, "e2e", "settext.exe"), INSTALL, path,
                           text)
    if helper.wait_exit() != 0:
        raise AssertionError(f"settext could not reach {path}; see {session.work_dir}")


class TextSetFromOutside(unittest.TestCase):
    def run_case(self, tag, group_window):
        with harness.Session(f"window_text_{tag}") as s:
            medium = os.path.join(s.work_dir, "medium")
            install_medium.make_medium(medium, setup_exe(s))
            program = s.start(os.path.join(medium, "setup.exe"))
            wait_page(s, WELCOME, "&Next >")
            s.key("alt+n")
            wait_page(s, INSTALL, "&Next >")
            set_text(s, "Edit", "C:\\ELSEWHERE")
            set_text(s, group_window, NAME)
            page = harness.wait_until(
                lambda: next((w for w in s.windows(accessibility=False)["windows"]
                              if w["class"] == INSTALL and NAME in texts_of(w)), None),
                what=f"the group field showing {NAME!r}", describe=s.describe_windows)
            self.assertIn("C:\\DRIFT3D", texts_of(page), "the directory field keeps its text")
            self.assertNotIn("C:\\ELSEWHERE", texts_of(page))
            s.click_child(page, "&Next >")
            exit_page = wait_page(s, EXIT, timeout=INSTALL_TIMEOUT, active=False)
            names = harness.accessible_names(exit_page)
            self.assertTrue(any(f"in the {NAME} Group." in n for n in names),
                            f"the exit page names {NAME!r}: {names}")
            groups = start_menu_groups(s)
            self.assertEqual(groups.get(NAME), ["Stardrift 3D.lnk", "Stardrift Help.lnk"],
                             f"the group of the name shown: {groups}")
            self.assertNotIn("DirectX Games", groups, "no group of the name that was replaced")
            self.assertTrue(os.path.isfile(os.path.join(drive_c(s), "DRIFT3D", "Drift3d.exe")),
                            "installed into the directory the page showed")
            self.assertFalse(os.path.exists(os.path.join(drive_c(s), "ELSEWHERE")))
            leave_exit_page(s)
            self.assertEqual(program.wait_exit(), 0)

    def test_set_in_the_combo_boxs_field(self):
        self.run_case("field", "ComboBox/Edit")

    def test_set_on_the_combo_box(self):
        self.run_case("combo", "ComboBox")


if __name__ == "__main__":
    unittest.main()
