"""A game file held open with no sharing, as the running game holds its own, by a small program
of the win32 build (tests/e2e/hold_file): a reinstall over it ends with the file's exit code,
names the file in its log and leaves the installation listed as incomplete; an uninstall ends with the exit code of something not removed, names
the file, keeps it and stays listed; once the file is closed, the same command completes."""

import os
import unittest

import demo_medium_walk as walk
import harness
from uninstall_wine import ENTRY, host_path, installed_programs

TARGET = "C:\\DRIFT3D"
HELD = TARGET + "\\Drift3d.exe"
EXIT_FILE = 5
EXIT_NOT_ALL_REMOVED = 10
INCOMPLETE_ENTRY = "Stardrift3D|||Stardrift 3D (incomplete installation)"


class FilesInUse(unittest.TestCase):
    def read_log(self, path):
        with open(path, "rb") as f:
            return f.read().decode("utf-8")

    def installed(self, session):
        setup = walk.make_medium(os.path.join(session.work_dir, "medium"),
                                 os.path.join(session.work_dir, "make-demo-medium.log"))
        program = session.start(setup, "/S", f"/D={TARGET}")
        self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0, "installed")
        return setup

    def hold(self, session):
        """Starts the holder on HELD; returns it and a function that lets the file go."""
        held, release = "C:\\held.txt", "C:\\release.txt"
        holder = session.start(os.path.join(session.win32_dir, "e2e", "hold_file.exe"), HELD,
                               held, release)
        harness.wait_until(lambda: os.path.exists(host_path(session, held)), 30,
                           f"{HELD} held open")

        def let_go():
            with open(host_path(session, release), "w"):
                pass
            self.assertEqual(holder.wait_exit(), 0, "the holder closed the file")
        return let_go

    def run_logged(self, session, name, program, *args, timeout=walk.INSTALL_TIMEOUT):
        log = os.path.join(session.work_dir, name)
        code = session.start(program, *args, f"/LOG={harness.windows_path(log)}").wait_exit(
            timeout=timeout)
        return code, self.read_log(log)

    def test_a_reinstall_names_the_file_and_completes_once_it_is_closed(self):
        with harness.Session("files_in_use_reinstall") as s:
            setup = self.installed(s)
            let_go = self.hold(s)
            code, log = self.run_logged(s, "reinstall-held.log", setup, "/S", f"/D={TARGET}")
            self.assertEqual(code, EXIT_FILE, log)
            self.assertIn(f"{HELD}: ", log, "the log names the file in use")
            self.assertIn(f"Exit code {EXIT_FILE}\r\n", log)
            self.assertIn(INCOMPLETE_ENTRY, installed_programs(s),
                          "listed as incomplete until a run completes")
            let_go()
            code, log = self.run_logged(s, "reinstall.log", setup, "/S", f"/D={TARGET}")
            self.assertEqual(code, 0, log)
            self.assertEqual(sorted(os.listdir(walk.target_dir(s))),
                             sorted(walk.FULL + walk.UNINSTALL_FILES), "every file in place")
            self.assertIn(ENTRY, installed_programs(s), "listed as complete again")

    def test_an_uninstall_names_the_file_and_completes_once_it_is_closed(self):
        with harness.Session("files_in_use_uninstall") as s:
            self.installed(s)
            uninstaller = TARGET + "\\UNINSTAL.EXE"
            let_go = self.hold(s)
            code, log = self.run_logged(s, "uninstall-held.log", uninstaller, "/uninstall", "/S",
                                        timeout=120)
            self.assertEqual(code, EXIT_NOT_ALL_REMOVED, log)
            self.assertIn(f"These could not be removed:\r\n    {HELD} (it is in use)\r\n", log,
                          "the log names the file in use, and says so")
            target = walk.target_dir(s)
            self.assertEqual(sorted(os.listdir(target)),
                             sorted(["Drift3d.exe"] + walk.UNINSTALL_FILES),
                             "the file in use is kept, with the record and the uninstaller")
            self.assertIn(ENTRY, installed_programs(s), "still listed, to be removed again")
            let_go()
            code, log = self.run_logged(s, "uninstall.log", uninstaller, "/uninstall", "/S",
                                        timeout=120)
            self.assertEqual(code, 0, log)
            # The uninstaller's temporary copy removes the uninstaller and the directory.
            harness.wait_until(lambda: not os.path.exists(target), 60, f"{TARGET} gone",
                               lambda: str(os.listdir(target)))
            harness.wait_until(
                lambda: not [e for e in installed_programs(s) if e.startswith("Stardrift3D")], 60,
                "no longer listed", lambda: str(installed_programs(s)))


if __name__ == "__main__":
    unittest.main()
