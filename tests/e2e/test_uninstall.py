"""Installed from the demo medium (made by mkmedium, so with its checksum list), the game is in
Wine's list of installed programs (`wine uninstaller --list`); the entry's quiet uninstall
command removes exactly what was installed, files, Start Menu group and entry, while a file of
the user's own in the game's directory stays; the list no longer shows it afterwards."""

import os
import unittest

import demo_medium_walk as walk
import harness
from install_wine import message_box
from uninstall_wine import (ENTRY, UNINSTALL_KEY, host_path, installed_programs,
                            registry_string, run_tool, split_command)

USER_FILE = "my notes.txt"
EXIT_USAGE = 1
SESSION_MANAGER = r"HKLM\System\CurrentControlSet\Control\Session Manager"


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
            # By the path the entry gives: the record is taken only for the folder it names.
            uninstaller = s.start(program, *args)
            self.assertEqual(uninstaller.wait_exit(timeout=120), 0, "the uninstall completed")
            boxes = [w for w in s.windows(accessibility=False)["windows"]
                     if w["class"] == "#32770"]
            self.assertEqual(boxes, [], "no message box in quiet mode")

            # Gone when the uninstaller returned (test_removes_its_own.py); waited for all the
            # same, as a script that knows no better would.
            harness.wait_until(lambda: os.listdir(target) == [USER_FILE], 60,
                               f"only {USER_FILE} left in {target}",
                               lambda: str(os.listdir(target)))
            self.assertIsNone(walk.group_items(s), "the group held nothing else and is gone")
            # The entry goes last.
            harness.wait_until(lambda: registry_string(s, "DisplayName") is None, 60,
                               "the entry is gone", lambda: str(installed_programs(s)))
            self.assertNotIn(ENTRY, installed_programs(s), "no longer listed")


    def silent_install(self, session, setup, target):
        program = session.start(setup, "/S", f"/D={target}")
        self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0, f"installed in {target}")

    def uninstall(self, session, target):
        program = session.start(target + "\\UNINSTAL.EXE", "/uninstall", "/S")
        self.assertEqual(program.wait_exit(timeout=120), 0, f"{target} uninstalled")
        harness.wait_until(lambda: not os.path.exists(host_path(session, target)), 60,
                           f"{target} gone", lambda: str(os.listdir(host_path(session, target))))
        # Then its entry, the last thing it removes (marked incomplete until then).
        keys = [UNINSTALL_KEY, UNINSTALL_KEY + "-2"]
        harness.wait_until(
            lambda: target not in [registry_string(session, "InstallLocation", k) for k in keys],
            60, f"no entry names {target}", lambda: str(installed_programs(session)))

    def two_installations(self, name, first, second):
        """C:\\D3A, then C:\\D3B, into the same group; removed `first`, then `second`."""
        a, b = "C:\\D3A", "C:\\D3B"
        key_b = UNINSTALL_KEY + "-2"
        with harness.Session(name) as s:
            setup = walk.make_medium(os.path.join(s.work_dir, "medium"),
                                     os.path.join(s.work_dir, "make-demo-medium.log"))
            self.silent_install(s, setup, a)
            self.silent_install(s, setup, b)
            listed = installed_programs(s)
            self.assertIn(ENTRY, listed, "the first installation keeps its entry")
            self.assertIn("Stardrift3D-2|||Stardrift 3D (C:\\D3B)", listed,
                          "the second has one of its own")
            self.assertEqual(registry_string(s, "InstallLocation"), a)
            self.assertEqual(registry_string(s, "InstallLocation", key_b), b)
            s.wait_shell_idle()

            self.uninstall(s, {"a": a, "b": b}[first])
            other = {"a": b, "b": a}[first]
            self.assertEqual(sorted(os.listdir(host_path(s, other))),
                             sorted(walk.FULL + walk.UNINSTALL_FILES), f"{other} is whole")
            if first == "a":
                self.assertIsNone(registry_string(s, "InstallLocation"), "A's entry is gone")
                self.assertEqual(registry_string(s, "InstallLocation", key_b), b, "B is listed")
                self.assertEqual(walk.group_items(s), ["Stardrift 3D.lnk", "Stardrift Help.lnk"],
                                 "the links are B's (its AddItem replaced them) and stay")
            else:
                self.assertIsNone(registry_string(s, "InstallLocation", key_b), "B's entry is gone")
                self.assertEqual(registry_string(s, "InstallLocation"), a, "A is listed")
                self.assertIsNone(walk.group_items(s), "the links were B's: gone with it")
            self.uninstall(s, other)
            self.assertIsNone(walk.group_items(s), "no group left")
            self.assertFalse([e for e in installed_programs(s) if e.startswith("Stardrift3D")],
                             "nothing listed")

    def test_two_installations_removed_first_to_last(self):
        self.two_installations("uninstall_two_a_b", "a", "b")

    def test_two_installations_removed_last_to_first(self):
        self.two_installations("uninstall_two_b_a", "b", "a")

    def test_a_hand_typed_cleanup_removes_and_schedules_nothing(self):
        with harness.Session("uninstall_hand_typed_cleanup") as s:
            setup = walk.make_medium(os.path.join(s.work_dir, "medium"),
                                     os.path.join(s.work_dir, "make-demo-medium.log"))
            somewhere = host_path(s, "C:\\somewhere")
            os.makedirs(os.path.join(somewhere, "emptydir"))
            with open(os.path.join(somewhere, "UNINSTAL.EXE"), "wb") as f:
                f.write(b"MZ another program")
            typed = s.start(setup, "/cleanup=1", "C:\\somewhere\\UNINSTAL.EXE",
                            "C:\\somewhere\\emptydir")
            box = message_box(s, "Unknown option: C:\\somewhere\\UNINSTAL.EXE")
            s.click_child(box, "OK")
            self.assertEqual(typed.wait_exit(), EXIT_USAGE)
            # The form an uninstall uses, typed by hand: no hand-off, so nothing happens.
            self.assertEqual(s.start(setup, "/cleanup=1").wait_exit(), EXIT_USAGE)
            self.assertEqual(sorted(os.listdir(somewhere)), ["UNINSTAL.EXE", "emptydir"])
            code, text = run_tool(s, "reg", "query", SESSION_MANAGER, "/v",
                                  "PendingFileRenameOperations")
            self.assertNotEqual(code, 0, f"nothing is scheduled for the next start: {text}")

if __name__ == "__main__":
    unittest.main()
