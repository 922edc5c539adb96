"""What the window shows is what setup.exe uses: a group name that another program sets in the
install page's combo box with WM_SETTEXT (as automation and dictation tools do) is the name the
installation gives Program Manager and the exit page names."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "harness"))
import harness  # noqa: E402
import install_medium  # noqa: E402
from install_wine import (EXIT, INSTALL, WELCOME, start_menu_groups, texts_of,  # noqa: E402
                          wait_page)

INSTALL_TIMEOUT = 60.0
NAME = "Space Games"


class TextSetFromOutside(unittest.TestCase):
    def test_a_group_name_set_with_wm_settext_is_the_one_installed(self):
        with harness.Session("window_text_settext") as s:
            medium = os.path.join(s.work_dir, "medium")
            install_medium.make_medium(medium, os.path.join(s.win32_dir, "setup", "setup.exe"))
            program = s.start(os.path.join(medium, "setup.exe"))
            wait_page(s, WELCOME, "&Next >")
            s.key("alt+n")
            wait_page(s, INSTALL, "&Next >")
            settext = s.start(os.path.join(s.win32_dir, "e2e", "settext.exe"), INSTALL,
                              "ComboBox/Edit", NAME)
            self.assertEqual(settext.wait_exit(), 0, "settext reached the combo box's edit")
            page = harness.wait_until(
                lambda: next((w for w in s.windows(accessibility=False)["windows"]
                              if w["class"] == INSTALL and NAME in texts_of(w)), None),
                what=f"the group field showing {NAME!r}", describe=s.describe_windows)
            s.click_child(page, "&Next >")
            exit_page = wait_page(s, EXIT, timeout=INSTALL_TIMEOUT, active=False)
            names = harness.accessible_names(exit_page)
            self.assertTrue(any(f"in the {NAME} Group." in n for n in names),
                            f"the exit page names {NAME!r}: {names}")
            groups = start_menu_groups(s)
            self.assertEqual(groups.get(NAME), ["Stardrift 3D.lnk", "Stardrift Help.lnk"],
                             f"the group of the name shown: {groups}")
            self.assertNotIn("DirectX Games", groups, "no group of the name that was replaced")
            s.click_child(exit_page, "E&xit")
            self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
