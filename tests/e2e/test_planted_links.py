"""What the file system puts in setup's way under Wine 8, with the real build: Unix symlinks and
hard links planted under the temporary names and in place of the group's folder, a folder whose
deletes report success and leave the files (chattr +i), and a read-only game file. Each is
refused and named with its exit code, the user's files stay whole, and once the user has taken
away what was planted, the installation is removed completely."""

import os
import shutil
import subprocess
import unittest

import demo_medium_walk as walk
import harness
from install_wine import message_box
from uninstall_wine import host_path, registry_string

EXIT_FILE = 5
EXIT_REGISTRATION = 8
EXIT_NOT_ALL_REMOVED = 10
UNINSTALLER = "C:\\DRIFT3D\\UNINSTAL.EXE"


class PlantedLinks(unittest.TestCase):
    def installed(self, session):
        """The demo installed with /S into C:\\DRIFT3D, and the user's own files in C:\\USER."""
        self.setup = walk.make_medium(os.path.join(session.work_dir, "medium"),
                                      os.path.join(session.work_dir, "make-demo-medium.log"),
                                      os.path.join(session.win32_dir, "setup", "setup.exe"))
        self.assertEqual(self.run_setup(session, self.setup, "/S")[0], 0, "installed")
        self.target = walk.target_dir(session)
        self.user = host_path(session, "C:\\USER")
        os.makedirs(os.path.join(self.user, "Empty"))
        for name, text in (("thesis.txt", "my thesis, three years of it"),
                           ("diary.txt", "my diary"), ("letter.txt", "my letter")):
            with open(os.path.join(self.user, name), "w") as f:
                f.write(text)
        session.wait_shell_idle()

    def run_setup(self, session, program, *args):
        """Runs setup (a host path, or a Windows path) to its end: its exit code and its log."""
        self.runs = getattr(self, "runs", 0) + 1
        log = os.path.join(session.work_dir, f"run-{self.runs}.log")
        started = session.start(program, *args, f"/LOG={harness.windows_path(log)}")
        code = started.wait_exit(timeout=walk.INSTALL_TIMEOUT)
        with open(log, encoding="utf-8", newline="") as f:
            return code, f.read()

    def user_state(self):
        state = {}
        for root, dirs, files in os.walk(self.user):
            for d in dirs:
                state[os.path.relpath(os.path.join(root, d), self.user)] = "(folder)"
            for name in files:
                with open(os.path.join(root, name), "rb") as f:
                    state[os.path.relpath(os.path.join(root, name), self.user)] = f.read()
        return state

    def plant(self, link, target, hard=False):
        path = os.path.join(self.target, link)
        if os.path.lexists(path):
            os.remove(path)
        (os.link if hard else os.symlink)(os.path.join(self.user, target), path)
        return path

    def refused(self, session, program, args, code, logged, planted=(), take_away=None):
        """Runs setup over what was planted: its exit code and log line, the user's files whole,
        and the installation still listed. Then the user takes away what was planted (the names,
        and whatever `take_away` does) and the installation is removed completely."""
        before = self.user_state()
        got, log = self.run_setup(session, program, *args)
        self.assertEqual(got, code, log)
        self.assertIn(logged, log)
        self.assertEqual(self.user_state(), before, "the user's files are whole")
        self.assertIsNotNone(registry_string(session, "InstallLocation"), "still listed")
        self.assertTrue(all(os.path.lexists(p) for p in planted), "what was planted stays")
        for path in planted:
            os.remove(path)
        if take_away:
            take_away()
        self.removable(session)

    def removable(self, session):
        """The uninstaller's quiet run (the medium's, when the uninstaller is gone) removes
        everything once what was planted is gone."""
        uninstaller = UNINSTALLER if os.path.exists(host_path(session, UNINSTALLER)) else self.setup
        code, log = self.run_setup(session, uninstaller, "/uninstall", "/S")
        self.assertEqual(code, 0, log)
        harness.wait_until(lambda: not os.path.exists(self.target), 60, "the folder is gone",
                           lambda: str(os.listdir(self.target)))
        harness.wait_until(lambda: registry_string(session, "InstallLocation") is None, 60,
                           "the entry is gone")
        self.assertIsNone(walk.group_items(session), "the group is gone")

    def test_a_hard_link_to_a_thesis_under_a_temporary_name_then_a_reinstall(self):
        with harness.Session("planted_links_hard_link") as s:
            self.installed(s)
            self.refused(s, self.setup, ["/S"], EXIT_FILE,
                         "C:\\DRIFT3D\\Readme.txt.~: it has more than one name (a hard link)",
                         [self.plant("Readme.txt.~", "thesis.txt", hard=True)])

    def test_a_symlink_to_a_diary_under_a_temporary_name_then_a_reinstall(self):
        with harness.Session("planted_links_symlink") as s:
            self.installed(s)
            # Taken over, the diary would be moved into place as the game's file.
            self.refused(s, self.setup, ["/S"], EXIT_FILE,
                         "C:\\DRIFT3D\\Wave1.wav.~: it is a link, which setup never follows",
                         [self.plant("Wave1.wav.~", "diary.txt")])

    def test_a_symlink_under_the_records_temporary_name_then_a_reinstall(self):
        with harness.Session("planted_links_record") as s:
            self.installed(s)
            self.refused(s, self.setup, ["/S"], EXIT_REGISTRATION,
                         "C:\\DRIFT3D\\UNINSTAL.LST.~: it is a link",
                         [self.plant("UNINSTAL.LST.~", "letter.txt")])

    def test_symlinks_under_three_temporary_names_then_the_uninstaller(self):
        with harness.Session("planted_links_uninstall") as s:
            self.installed(s)
            self.refused(s, UNINSTALLER, ["/uninstall", "/S"], EXIT_NOT_ALL_REMOVED,
                         "Not removed: C:\\DRIFT3D\\Drift3d.exe.~: it is a link",
                         [self.plant("Drift3d.exe.~", "thesis.txt"),
                          self.plant("UNINSTAL.LST.~", "diary.txt"),
                          self.plant("UNINSTAL.EXE.~", "letter.txt")])

    def test_the_uninstaller_replaced_by_a_symlink_to_a_users_copy_then_the_uninstaller(self):
        """Moved away while it runs, a symlink would take the user's copy to the temporary
        folder, which the system empties at its next start."""
        with harness.Session("planted_links_uninstaller") as s:
            self.installed(s)
            uninstaller = os.path.join(self.target, "UNINSTAL.EXE")
            shutil.copy(uninstaller, os.path.join(self.user, "my uninstaller.exe"))
            self.refused(s, UNINSTALLER, ["/uninstall", "/S"], EXIT_NOT_ALL_REMOVED,
                         "Not removed: C:\\DRIFT3D\\UNINSTAL.EXE: it is a link",
                         [self.plant("UNINSTAL.EXE", "my uninstaller.exe")])

    def test_the_group_folder_replaced_by_a_symlink_to_a_user_folder(self):
        with harness.Session("planted_links_group") as s:
            self.installed(s)
            group = os.path.join(walk.programs_dir(s), walk.GROUP)
            shutil.rmtree(group)
            os.symlink(os.path.join(self.user, "Empty"), group)
            self.refused(s, UNINSTALLER, ["/uninstall", "/S"], EXIT_NOT_ALL_REMOVED,
                         "Start Menu: not removed: ", [group])

    def test_the_group_folder_a_symlink_with_the_questions(self):
        """Over Program Manager's DDE, whose DeleteGroup removes the empty folder a symlink
        names: the uninstall never asks for it."""
        with harness.Session("planted_links_group_dde") as s:
            self.installed(s)
            group = os.path.join(walk.programs_dir(s), walk.GROUP)
            shutil.rmtree(group)
            os.symlink(os.path.join(self.user, "Empty"), group)
            before = self.user_state()
            log = os.path.join(s.work_dir, "questions.log")
            program = s.start(UNINSTALLER, "/uninstall", f"/LOG={harness.windows_path(log)}")
            question = message_box(s, "Do you want to remove Stardrift 3D")
            s.click_child(s.wait_window(caption=question["caption"], cls="#32770", active=True,
                                        focus="&Yes"), "&Yes")
            done = message_box(s, "could not be removed completely", timeout=120)
            s.click_child(s.wait_window(caption=done["caption"], cls="#32770", active=True,
                                        focus="OK"), "OK")
            self.assertEqual(program.wait_exit(timeout=120), EXIT_NOT_ALL_REMOVED)
            with open(log, encoding="utf-8", newline="") as f:
                text = f.read()
            self.assertIn("Start Menu: not removed: ", text)
            self.assertNotIn("DeleteGroup", text)
            self.assertEqual(self.user_state(), before, "the user's folder is whole")
            os.remove(group)
            self.removable(s)

    def test_deletes_that_report_success_in_an_immutable_folder(self):
        name = "planted_links_immutable"
        # A run ended from outside (a time-out) may have left the folder immutable, and its work
        # directory then could not be emptied.
        left = os.path.join(os.environ.get("E2E_WORK_DIR", ""), name, "prefix", "drive_c",
                            walk.TARGET)
        if os.path.isdir(left):
            subprocess.run(["chattr", "-i", left], capture_output=True, check=False)
        with harness.Session(name) as s:
            self.installed(s)
            made = subprocess.run(["chattr", "+i", self.target], capture_output=True, text=True)
            if made.returncode != 0:
                self.skipTest(f"chattr +i is not available here: {made.stderr.strip()}")
            self.addCleanup(subprocess.run, ["chattr", "-i", self.target], check=False)
            before = sorted(os.listdir(self.target))

            def every_file_stays_then_mutable():
                self.assertEqual(sorted(os.listdir(self.target)), before, "every file stays")
                subprocess.run(["chattr", "-i", self.target], check=True)

            self.refused(s, UNINSTALLER, ["/uninstall", "/S"], EXIT_NOT_ALL_REMOVED,
                         "Not removed: C:\\DRIFT3D\\Drift3d.exe: it is still there after the "
                         "system reported it deleted", take_away=every_file_stays_then_mutable)

    def test_a_read_only_game_file(self):
        """A reinstall ends with "ERROR copying file!!" over it; the uninstall removes it while
        it is the installed one."""
        with harness.Session("planted_links_read_only") as s:
            self.installed(s)
            wave = os.path.join(self.target, "Wave3.wav")
            installed = walk.read(wave)
            os.chmod(wave, 0o444)
            code, log = self.run_setup(s, self.setup, "/S")
            self.assertEqual(code, EXIT_FILE, log)
            self.assertIn("C:\\DRIFT3D\\Wave3.wav: Access denied\r\nERROR copying file!!", log)
            self.assertEqual(walk.read(wave), installed, "left as it was")
            self.removable(s)


if __name__ == "__main__":
    unittest.main()
