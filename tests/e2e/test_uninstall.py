"""Installed from the demo medium (made by mkmedium, so with its checksum list), the game is in
Wine's list of installed programs (`wine uninstaller --list`); the entry's quiet uninstall
command removes exactly what was installed, files, Start Menu group and entry, while a file of
the user's own in the game's directory stays; the list no longer shows it afterwards."""

import os
import unittest

import demo_medium_walk as walk
import harness
from uninstall_wine import (ENTRY, host_path, installed_programs, registry_string,
                            split_command)

USER_FILE = "my notes.txt"


class Uninstall(unittest.TestCase):
    def install(self, session):
        setup = walk.make_medium(os.path.join(session.work_dir, "medium"),
                                 os.path.join(session.work_dir, "make-demo-medium.log"))
        program, _ = walk.to_install_page(session, setup)
        session.key("Return")
        exit_page = session.wait_window(cls=walk.EXIT, timeout=walk.INSTALL_TIMEOUT)
        self.assertIn("Installation Complete", harness.accessible_names(exit_page))
        walk.leave_exit_page(session)
        self.assertEqual(program.wait_exit(), 0)

    def test_the_quiet_uninstall_command_removes_exactly_what_was_installed(self):
        with harness.Session("uninstall_quiet") as s:
            self.assertNotIn(ENTRY, installed_programs(s), "not listed before the install")
            self.install(s)
            target = walk.target_dir(s)
            self.assertEqual(sorted(os.listdir(target)),
                             sorted(walk.FULL + walk.UNINSTALL_FILES),
                             "the game's files, the installer's copy and the record")
            self.assertIn(ENTRY, installed_programs(s), "wine uninstaller lists the game")
            self.assertEqual(registry_string(s, "UninstallString"),
                             '"C:\\DRIFT3D\\UNINSTAL.EXE" /uninstall')
            self.assertEqual(registry_string(s, "Publisher"), "LUMINARY media")
            self.assertEqual(walk.group_items(s), ["Stardrift 3D.lnk", "Stardrift Help.lnk"])
            s.wait_shell_idle()

            with open(os.path.join(target, USER_FILE), "w") as f:
                f.write("kept through the uninstall")
            quiet = registry_string(s, "QuietUninstallString")
            self.assertEqual(quiet, '"C:\\DRIFT3D\\UNINSTAL.EXE" /uninstall /S')
            program, args = split_command(quiet)
            uninstaller = s.start(host_path(s, program), *args)
            self.assertEqual(uninstaller.wait_exit(timeout=120), 0, "the uninstall completed")
            boxes = [w for w in s.windows(accessibility=False)["windows"]
                     if w["class"] == "#32770"]
            self.assertEqual(boxes, [], "no message box in quiet mode")

            # The uninstaller's temporary copy removes the uninstaller once it has ended.
            harness.wait_until(lambda: os.listdir(target) == [USER_FILE], 60,
                               f"only {USER_FILE} left in {target}",
                               lambda: str(os.listdir(target)))
            self.assertIsNone(walk.group_items(s), "the group held nothing else and is gone")
            self.assertNotIn(ENTRY, installed_programs(s), "no longer listed")
            self.assertIsNone(registry_string(s, "DisplayName"), "the entry is gone")


if __name__ == "__main__":
    unittest.main()
