"""The demo medium as a CD image (mkmedium --iso) under Wine: its files, extracted with xorriso
(this machine has no loop mounts), laid out read-only as Wine's drive D: of type cdrom.
SETUP.EXE /S from D:\\ installs the game as from the folder medium, with the record and the
uninstaller copied off the disc, and the uninstall works once the disc is out."""

import os
import stat
import subprocess
import unittest

import demo_medium_walk as walk
import harness

DRIVES = "HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives"


def make_read_only(tree, read_only=True):
    for dirpath, _, files in os.walk(tree):
        for path in [dirpath] + [os.path.join(dirpath, f) for f in files]:
            mode = os.stat(path).st_mode
            os.chmod(path, mode & ~0o222 if read_only else mode | stat.S_IWUSR)


class CdInstall(unittest.TestCase):
    def test_silent_install_from_the_disc_and_uninstall_without_it(self):
        with harness.Session("cd_install", registry=[(DRIVES, "d:", "REG_SZ", "cdrom")]) as s:
            iso = os.path.join(s.work_dir, "stardrift.iso")
            walk.make_medium(os.path.join(s.work_dir, "medium"),
                             os.path.join(s.work_dir, "make-demo-medium.log"),
                             options=["--iso", iso])
            disc = os.path.join(s.work_dir, "disc")
            subprocess.run(["xorriso", "-osirrox", "on", "-indev", iso, "-extract", "/", disc],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=60)
            self.assertIn("AUTORUN.INF", os.listdir(disc))
            make_read_only(disc)
            drive = os.path.join(s.prefix, "dosdevices", "d:")
            for name in (drive, drive + ":"):
                if os.path.lexists(name):
                    os.remove(name)
            os.symlink(disc, drive)
            try:
                log = os.path.join(s.work_dir, "setup.log")
                program = s.start("D:\\SETUP.EXE", "/S", f"/LOG={harness.windows_path(log)}")
                self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0,
                                 "installed from the disc")
                with open(log, encoding="utf-8") as f:
                    self.assertIn("Full install from D:\\ into C:\\DRIFT3D", f.read())
                target = os.path.join(s.prefix, "drive_c", walk.TARGET)
                self.assertEqual(sorted(os.listdir(target)),
                                 sorted(walk.FULL + walk.UNINSTALL_FILES))
                for name in walk.FULL:
                    self.assertEqual(walk.read(os.path.join(target, name)),
                                     walk.read(walk.original(s.win32_dir, name)), name)
                self.assertEqual(walk.read(os.path.join(target, "UNINSTAL.EXE")),
                                 walk.read(os.path.join(disc, "SETUP.EXE")))
                os.remove(drive)  # the disc comes out
                program = s.start("C:\\DRIFT3D\\UNINSTAL.EXE", "/uninstall", "/S")
                self.assertEqual(program.wait_exit(timeout=120), 0, "uninstalled")
                harness.wait_until(lambda: not os.path.exists(target), 60, "C:\\DRIFT3D gone",
                                   lambda: str(os.listdir(target)))
            finally:
                make_read_only(disc, False)


if __name__ == "__main__":
    unittest.main()
