"""The Start Menu group and its links made directly through the shell's link interface under
Wine: setup.exe /S and a silent uninstall leave no window and no process of the shell behind,
the links hold what Program Manager's AddItem puts in its own, and a group and a directory
whose names Program Manager's conversation cannot carry are installed in full and removed."""

import os
import unittest

import demo_medium_walk as walk
import harness
from test_safe_loading import loaded_modules
from uninstall_wine import ENTRY, installed_programs

WIDE_GROUP = "Spiele – Ärger 日本"
WIDE_TARGET = "C:\\Spiele – 日本"
ITEMS = ["Stardrift 3D.lnk", "Stardrift Help.lnk"]


class StartMenuLinks(unittest.TestCase):
    def medium(self, session):
        return walk.make_medium(os.path.join(session.work_dir, "medium"),
                                os.path.join(session.work_dir, "make-demo-medium.log"))

    def assert_nothing_shown(self, session, what):
        self.assertEqual(session.shell_processes(), [], f"{what}: no process of the shell")
        self.assertEqual([(w["class"], w["caption"])
                          for w in session.windows(accessibility=False)["windows"]], [],
                         f"{what}: no window")

    def assert_links(self, session, group, target):
        folder = os.path.join(walk.programs_dir(session), group)
        self.assertEqual(walk.group_items(session, group), ITEMS, "the group's two links")
        for name, opened in (("Stardrift 3D.lnk", "DRIFT3D.EXE"),
                             ("Stardrift Help.lnk", "DRIFT3D.HLP")):
            link = session.read_link(os.path.join(folder, name))
            self.assertEqual(link["item_target"].lower(), f"{target}\\{opened}".lower(), name)
            if target.isascii():
                self.assertEqual(link["target"].lower(), f"{target}\\{opened}".lower(), name)
            self.assertEqual((link["arguments"], link["directory"]), ("", ""),
                             f"{name}: no arguments and no working directory, as AddItem")

    def uninstall_silently(self, session, target):
        # By its Windows path: the uninstaller takes only the record beside it, for its own
        # directory.
        uninstaller = session.start(target + "\\UNINSTAL.EXE", "/uninstall", "/S")
        self.assertEqual(uninstaller.wait_exit(timeout=120), 0, "the uninstall completed")
        return uninstaller

    def assert_no_display_driver(self, session, program, what):
        # Wine's display driver (winex11.drv) starts with the first window, cursor or screen
        # query: a run that shows nothing has no reason to start it.
        drivers = [m for m in loaded_modules(session, program)
                   if m.lower().endswith(".drv")]
        self.assertEqual(drivers, [], f"{what}: no display driver")

    def test_silent_install_and_uninstall_open_no_window(self):
        with harness.Session("start_menu_links_silent", debug="+pid,+loaddll") as s:
            setup = self.medium(s)
            log = os.path.join(s.work_dir, "setup.log")
            program = s.start(setup, "/S", f"/LOG={harness.windows_path(log)}")
            self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0)
            self.assert_nothing_shown(s, "after /S")
            self.assert_no_display_driver(s, program, "/S")
            self.assert_links(s, walk.GROUP, "C:\\DRIFT3D")
            with open(log, encoding="utf-8") as f:
                self.assertNotIn("Program Manager:", f.read(), "no DDE")
            uninstaller = self.uninstall_silently(s, "C:\\DRIFT3D")
            self.assert_nothing_shown(s, "after the silent uninstall")
            self.assert_no_display_driver(s, uninstaller, "the silent uninstall")
            self.assertIsNone(walk.group_items(s), "the group is gone")
            self.assertNotIn(ENTRY, installed_programs(s))

    def test_the_links_hold_what_program_managers_items_hold(self):
        with harness.Session("start_menu_links_like_progman") as s:
            setup = self.medium(s)
            program, _ = walk.to_install_page(s, setup)
            s.key("Return")
            s.wait_window(cls=walk.EXIT, timeout=walk.INSTALL_TIMEOUT)
            walk.leave_exit_page(s)
            self.assertEqual(program.wait_exit(), 0)
            silent = s.start(setup, "/S", "/GROUP=Silent")
            self.assertEqual(silent.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0)
            for name in ITEMS:
                made = [s.read_link(os.path.join(walk.programs_dir(s), group, name))
                        for group in (walk.GROUP, "Silent")]
                for link in made:
                    link["target"] = link["target"].lower()
                    link["item_target"] = link["item_target"].lower()
                self.assertEqual(made[1], made[0], f"{name}: as AddItem made it over DDE")

    def test_names_outside_latin1_silently(self):
        with harness.Session("start_menu_links_wide_silent") as s:
            setup = self.medium(s)
            program = s.start(setup, "/S", f"/GROUP={WIDE_GROUP}", f"/D={WIDE_TARGET}")
            self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0)
            self.assert_links(s, WIDE_GROUP, WIDE_TARGET)
            self.assertIn(ENTRY, installed_programs(s))
            self.uninstall_silently(s, WIDE_TARGET)
            self.assertIsNone(walk.group_items(s, WIDE_GROUP), "the group is gone")
            self.assertNotIn(ENTRY, installed_programs(s))

    def test_names_outside_latin1_from_the_page(self):
        with harness.Session("start_menu_links_wide_page") as s:
            setup = self.medium(s)
            program = s.start(setup, f"/GROUP={WIDE_GROUP}", f"/D={WIDE_TARGET}")
            walk.wait_page(s, walk.WELCOME, walk.NEXT, timeout=60)
            s.key("alt+n")
            walk.wait_page(s, walk.INSTALL, walk.NEXT)
            s.key("Return")
            exit_page = s.wait_window(cls=walk.EXIT, timeout=walk.INSTALL_TIMEOUT)
            self.assertIn("Installation Complete", harness.accessible_names(exit_page))
            walk.leave_exit_page(s)
            self.assertEqual(program.wait_exit(), 0)
            self.assert_links(s, WIDE_GROUP, WIDE_TARGET)
            self.uninstall_silently(s, WIDE_TARGET)
            self.assertIsNone(walk.group_items(s, WIDE_GROUP), "the group is gone")


if __name__ == "__main__":
    unittest.main()
