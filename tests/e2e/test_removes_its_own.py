"""What an installation owns and what it does not, against what Wine's file system does: the
quiet uninstall is done when it returns; a second uninstaller left open spares the next
installation's files at the next start; one folder under two spellings (its short name,
another case beyond ASCII) is one installation; a folder the system keeps is no group, a console
device no folder, and an entry whose location is not text belongs to something else."""

import os
import unittest

import demo_medium_walk as walk
import harness
from install_wine import message_box
from uninstall_wine import (ENTRY, UNINSTALL_KEY, host_path, installed_programs, registry_string,
                            run_tool)

TARGET = "C:\\DRIFT3D"
EXIT_USAGE = 1
EXIT_ALREADY_RUNNING = 2


def medium(session):
    return walk.make_medium(os.path.join(session.work_dir, "medium"),
                            os.path.join(session.work_dir, "make-demo-medium.log"))


class RemovesItsOwn(unittest.TestCase):
    def silent_install(self, session, setup, target=TARGET, *args):
        program = session.start(setup, "/S", f"/D={target}", *args)
        self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0,
                         f"installed in {target} {args}")

    def assert_gone(self, session, why, folder=TARGET):
        target = host_path(session, folder)
        self.assertFalse(os.path.exists(target),
                         f"{why}: {os.listdir(target) if os.path.exists(target) else ''}")
        self.assertIsNone(registry_string(session, "InstallLocation"), f"{why}: the entry")
        self.assertIsNone(walk.group_items(session), f"{why}: the group")

    def test_everything_is_gone_when_the_quiet_uninstall_returns(self):
        with harness.Session("own_quiet_uninstall_returns_last") as s:
            self.silent_install(s, medium(s))
            program = s.start(TARGET + "\\UNINSTAL.EXE", "/uninstall", "/S")
            self.assertEqual(program.wait_exit(timeout=120), 0)
            # Looked at once, as a script would: no wait for a copy that finishes later.
            self.assert_gone(s, "right after the uninstaller returned")

    def test_an_uninstaller_started_twice_spares_the_next_installation(self):
        with harness.Session("own_uninstaller_twice") as s:
            setup = medium(s)
            self.silent_install(s, setup)
            first = s.start(TARGET + "\\UNINSTAL.EXE", "/uninstall")
            question = message_box(s, "Do you want to remove Stardrift 3D")
            second = s.start(TARGET + "\\UNINSTAL.EXE", "/uninstall")
            refused = message_box(s, "Setup is Already Active!!")
            # The first goes on while the second's box stays open, both run from UNINSTAL.EXE:
            # its question is brought back by its caption and answered once active.
            s.click_caption(question)
            s.click_child(s.wait_window(caption=question["caption"], cls="#32770", active=True,
                                        focus="&Yes"), "&Yes")
            done = message_box(s, "was removed from your computer", timeout=120)
            s.click_child(done, "OK")
            self.assertEqual(first.wait_exit(timeout=120), 0)
            self.assertTrue(second.running(), "the second's box is still open")
            self.assert_gone(s, "the first uninstall")

            self.silent_install(s, setup)
            code, text = run_tool(s, "wineboot", "-r")
            self.assertEqual(code, 0, text)
            self.assertTrue(os.path.exists(host_path(s, TARGET + "\\UNINSTAL.EXE")),
                            "the next start removed nothing of the new installation")
            s.click_caption(refused)
            s.click_child(s.wait_window(caption=refused["caption"], cls="#32770", active=True,
                                        focus="OK"), "OK")
            self.assertEqual(second.wait_exit(), EXIT_ALREADY_RUNNING)
            quiet = s.start(TARGET + "\\UNINSTAL.EXE", "/uninstall", "/S")
            self.assertEqual(quiet.wait_exit(timeout=120), 0, "the entry's uninstaller works")
            self.assert_gone(s, "the second installation's uninstall")
            self.assertFalse([e for e in installed_programs(s) if e.startswith("Stardrift3D")])


    def two_spellings(self, name, folder, other):
        """An installation in `folder`, a minimum one by `other`, then the uninstaller started by
        `other`: one entry, and everything gone."""
        with harness.Session(name) as s:
            setup = medium(s)
            self.silent_install(s, setup, folder)
            self.silent_install(s, setup, other, "/MIN")
            self.assertEqual([e for e in installed_programs(s) if e.startswith("Stardrift3D")],
                             [ENTRY], "one entry for the one folder")
            # The record, UTF-8 (reg query would give the value in a code page).
            with open(os.path.join(host_path(s, folder), "UNINSTAL.LST"), encoding="utf-8",
                      newline="") as f:
                self.assertEqual(f.read().split("\r\n")[1], f"location {folder}",
                                 "the record keeps the first run's spelling")
            program = s.start(other + "\\UNINSTAL.EXE", "/uninstall", "/S")
            self.assertEqual(program.wait_exit(timeout=120), 0, f"started as {other}")
            self.assert_gone(s, f"uninstalled by {other}", folder)

    def test_the_short_name_is_the_same_installation(self):
        # Wine's short name of that folder, as `dir /x` shows it.
        self.two_spellings("own_short_name", "C:\\Stardrift Games", "C:\\STAR~23K")

    def test_another_case_beyond_ascii_is_the_same_installation(self):
        self.two_spellings("own_other_case", "C:\\\u00c4rger", "C:\\\u00e4rger")


    def test_a_folder_the_system_keeps_is_no_group(self):
        with harness.Session("own_startup_group") as s:
            setup = medium(s)
            startup = os.path.join(walk.programs_dir(s), "Startup")
            before = os.path.isdir(startup)
            for group in ("Startup", "STARTUP", "Administrative Tools"):
                program = s.start(setup, "/S", f"/D={TARGET}", f"/GROUP={group}")
                self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), EXIT_USAGE, group)
                self.assertFalse(os.path.exists(host_path(s, TARGET)), f"{group}: nothing made")
                self.assertIsNone(registry_string(s, "InstallLocation"), f"{group}: no entry")
            self.assertEqual(os.path.isdir(startup), before, "the StartUp folder as it was")
            if before:
                self.assertEqual(os.listdir(startup), [], "nothing put in it")

    def test_a_group_folder_that_was_there_stays(self):
        with harness.Session("own_group_folder_there") as s:
            folder = os.path.join(walk.programs_dir(s), walk.GROUP)
            os.makedirs(folder)
            self.silent_install(s, medium(s))
            self.assertEqual(sorted(os.listdir(folder)), ["Stardrift 3D.lnk", "Stardrift Help.lnk"])
            program = s.start(TARGET + "\\UNINSTAL.EXE", "/uninstall", "/S")
            self.assertEqual(program.wait_exit(timeout=120), 0)
            self.assertFalse(os.path.exists(host_path(s, TARGET)))
            self.assertEqual(os.listdir(folder), [], "its links gone, the folder kept")

    def test_console_device_names_are_refused(self):
        with harness.Session("own_console_devices") as s:
            setup = medium(s)
            for target in ("C:\\CONIN$", "C:\\CONOUT$"):
                program = s.start(setup, "/S", f"/D={target}")
                self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), EXIT_USAGE,
                                 target)
            self.assertIsNone(registry_string(s, "InstallLocation"), "no entry")

    def test_an_entry_whose_location_is_no_text_is_kept(self):
        second = UNINSTALL_KEY + "-2"
        with harness.Session("own_location_not_text") as s:
            setup = medium(s)
            for kind, data in (("REG_BINARY", "00"), ("REG_DWORD", "7"),
                               ("REG_MULTI_SZ", TARGET), ("REG_EXPAND_SZ", "%SystemDrive%\\DRIFT3D")):
                with self.subTest(kind=kind):
                    code, text = run_tool(s, "reg", "add", UNINSTALL_KEY, "/v", "InstallLocation",
                                          "/t", kind, "/d", data, "/f")
                    self.assertEqual(code, 0, text)
                    self.silent_install(s, setup)
                    self.assertEqual(registry_string(s, "InstallLocation", second), TARGET,
                                     f"{kind}: the installation took the next key")
                    code, text = run_tool(s, "reg", "query", UNINSTALL_KEY, "/v", "InstallLocation")
                    self.assertIn(kind, text, f"{kind}: the other entry is as it was")
                    program = s.start(TARGET + "\\UNINSTAL.EXE", "/uninstall", "/S")
                    self.assertEqual(program.wait_exit(timeout=120), 0, kind)
                    self.assertIsNone(registry_string(s, "InstallLocation", second), kind)
                    code, text = run_tool(s, "reg", "query", UNINSTALL_KEY, "/v", "InstallLocation")
                    self.assertIn(kind, text, f"{kind}: kept by the uninstall too")
                    self.assertEqual(run_tool(s, "reg", "delete", UNINSTALL_KEY, "/f")[0], 0)


if __name__ == "__main__":
    unittest.main()
