"""setup.exe installs the game under Wine: files from a medium made of test data, the group and
items in the Start Menu through Wine's Program Manager DDE server, the exit page's message, and
what a damaged medium or a typed group name does."""

import os
import unittest

import harness
import install_medium
from install_wine import (EXIT, INSTALL, WELCOME, drive_c, leave_exit_page,
                          message_box, setup_exe, start_menu_groups, texts_of, wait_page)

INSTALL_TIMEOUT = 60.0
# Pixels in from a combo box's left edge: inside its edit field, clear of the drop-down button.
COMBO_EDIT_INSET = 20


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

    def finish(self, session, program):
        leave_exit_page(session)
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
            # Program Manager opens a window on the new group after the run; in the z-order the
            # backdrop and its page stay above it in the topmost band (the virtual desktop may
            # still draw the group window over the backdrop: see docs/installer.md, "The backdrop").
            s.wait_window(cls="ExplorerWClass", accessibility=False)
            s.wait_shell_idle()
            windows = s.windows(accessibility=False)["windows"]
            ours = [w for w in windows if w["class"] in ("TSetupForm", EXIT)]
            groups_shown = [w for w in windows if w["class"] == "ExplorerWClass"]
            self.assertEqual(len(ours), 2, s.describe_windows())
            for w in ours:
                self.assertTrue(w["topmost"], f"{w['class']} is in the topmost band")
                for g in groups_shown:
                    self.assertLess(w["z"], g["z"], f"{w['class']} is above the group window")
            self.finish(s, program)

    def test_minimum_install_into_a_new_two_level_directory(self):
        with harness.Session("install_minimum") as s:
            program, page, originals = self.start(s)
            s.click_child(page, "Minimum Install")
            s.key("alt+d")
            dialog = s.wait_window(caption="Select Directory", focus="C:\\")
            self.assertIn("C:\\", texts_of(dialog), "the dialog starts at C:\\")
            s.type_text("C:\\GAMES\\DRIFT3D")
            s.key("Return")
            message_box(s, "The specified directory does not exist. Create it?")
            s.wait_window(cls="#32770", focus="&Yes", accessibility=False)
            s.key("Return")
            page = wait_page(s, INSTALL, "&Next >")
            self.assertIn("C:\\GAMES\\DRIFT3D", texts_of(page))
            self.assertIn("1200 Kb", texts_of(page))
            self.assertTrue(os.path.isdir(os.path.join(drive_c(s), "GAMES", "DRIFT3D")),
                            "the dialog created both levels")
            s.key("Return")
            exit_page = wait_page(s, EXIT, timeout=INSTALL_TIMEOUT, active=False)
            self.assertIn("Installation Complete", harness.accessible_names(exit_page))
            self.assertInstalled(os.path.join(drive_c(s), "GAMES", "DRIFT3D"), originals,
                                 [i for _, i in install_medium.MINIMUM])
            self.assertEqual(start_menu_groups(s).get("DirectX Games"), ["Stardrift 3D.lnk"])
            self.finish(s, program)

    def test_a_corrupt_file_ends_in_an_incomplete_installation(self):
        with harness.Session("install_corrupt") as s:
            program, page, originals = self.start(s, damage="Drift3d.bm_")
            s.key("Return")
            message_box(s, "ERROR copying file!!", timeout=INSTALL_TIMEOUT)
            box = s.wait_window(caption="Information", focus="OK")
            self.assertIn("OK", texts_of(box))
            s.key("Return")
            exit_page = wait_page(s, EXIT, "E&xit")
            self.assertIn("Installation did not Complete", harness.accessible_names(exit_page))
            # The three files before the damaged one, and nothing of it: no part, no leftover.
            self.assertInstalled(os.path.join(drive_c(s), "DRIFT3D"), originals,
                                 ["Drift3d.exe", "File_id.diz", "Drift3d.hlp"])
            self.assertNotIn("DirectX Games", start_menu_groups(s), "no group for a failed run")
            s.key("alt+b")
            wait_page(s, INSTALL, "&Next >")
            s.key("Escape")
            wait_page(s, EXIT, "E&xit")
            self.finish(s, program)

    def test_a_group_name_with_a_comma_and_parentheses_makes_one_group(self):
        name = "Space, Games (3D)"
        with harness.Session("install_group_name") as s:
            program, page, originals = self.start(s)
            combo = [c for c in page["children"] if c["text"] == "DirectX Games"][0]
            left, top, _, bottom = combo["rect"]
            s.click(left + COMBO_EDIT_INSET, (top + bottom) // 2)
            s.key("Home", "shift+End")
            s.type_text(name)
            page = harness.wait_until(
                lambda: next((w for w in s.windows(accessibility=False)["windows"]
                              if w["class"] == INSTALL and name in texts_of(w)), None),
                what=f"the group field showing {name!r}", describe=s.describe_windows)
            s.click_child(page, "&Next >")
            exit_page = wait_page(s, EXIT, timeout=INSTALL_TIMEOUT, active=False)
            names = harness.accessible_names(exit_page)
            self.assertTrue(any(name in n for n in names), f"the exit page names {name!r}")
            groups = start_menu_groups(s)
            self.assertEqual(groups.get(name), ["Stardrift 3D.lnk", "Stardrift Help.lnk"],
                             f"one group of exactly that name: {groups}")
            for cut in ("Space", "Space, Games", "Games (3D)"):
                self.assertNotIn(cut, groups, "no group from a piece of the name")
            self.finish(s, program)


if __name__ == "__main__":
    unittest.main()
