"""The one-file installer (mkmedium --single) under Wine: a SETUP.EXE carrying the bench's game
(bench/peer/game.py, SINGLE_GAME_MEGABYTES of it, 8 by default; the bench's `--only single`
installs the 138 MB one), started from a folder of its own with nothing beside it. Unsigned and
signed with osslsigncode, it installs with /S and with the pages as the folder medium does, its
UNINSTAL.EXE the build's setup.exe byte for byte, and the uninstall leaves nothing; a changed
byte breaks the signature. One with a flipped literal in a carried file is refused with exit 5,
with nothing unchecked installed."""

import os
import subprocess
import sys
import unittest

import demo_medium_walk as walk
import harness
import install_medium
from install_wine import start_menu_groups, wait_page
from test_signed_install import PUBLISHER, run
from uninstall_wine import ENTRY, installed_programs

sys.path.insert(0, os.path.join(walk.ROOT, "bench", "peer"))
import game  # noqa: E402

MEGABYTES = int(os.environ.get("SINGLE_GAME_MEGABYTES", "8"))
MKMEDIUM = os.path.join(walk.ROOT, "build", "native", "mkmedium", "mkmedium")
DOWNLOADS = "downloads"  # the folder of the session's drive C: the file is started from


def make_single(work_dir, setup_exe, prefix):
    """The bench game and its single SETUP.EXE, put alone in C:\\downloads; the game's folder
    and the file's Windows path."""
    game_dir = os.path.join(work_dir, "game")
    game.make(game_dir, MEGABYTES * 1000000)
    made = os.path.join(work_dir, "SETUP.EXE")
    with open(os.path.join(work_dir, "mkmedium.log"), "wb") as log:
        subprocess.run([MKMEDIUM, game_dir, made, "--single", "--force", "--setup", setup_exe],
                       stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                       timeout=600, check=True)
    folder = os.path.join(prefix, "drive_c", DOWNLOADS)
    os.makedirs(folder, exist_ok=True)
    os.replace(made, os.path.join(folder, "SETUP.EXE"))
    return game_dir, f"C:\\{DOWNLOADS}\\SETUP.EXE"


def host(session, windows):
    return os.path.join(session.prefix, "drive_c", *windows[3:].split("\\"))


class SingleInstall(unittest.TestCase):
    def setup_exe(self):
        return os.path.join(harness.env_path("STARDRIFT_WIN32_DIR"), "setup", "setup.exe")

    def sign(self, work, path):
        """A key and certificate of the test's own, and the file signed in place with them."""
        code, out = run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                         "-keyout", "key.pem", "-out", "cert.pem", "-days", "2",
                         "-subj", f"/CN={PUBLISHER}", "-addext", "extendedKeyUsage=codeSigning",
                         "-addext", "keyUsage=digitalSignature"], work)
        self.assertEqual(code, 0, f"openssl: {out}")
        signed = os.path.join(work, "signed.exe")
        code, out = run(["osslsigncode", "sign", "-certs", "cert.pem", "-key", "key.pem",
                         "-n", "Stardrift 3D Setup", "-h", "sha256", "-in", path,
                         "-out", signed], work)
        self.assertEqual(code, 0, f"osslsigncode sign: {out}")
        os.replace(signed, path)
        return os.path.join(work, "cert.pem")

    def verify(self, path, cert):
        code, out = run(["osslsigncode", "verify", "-CAfile", cert, "-in", path],
                        os.path.dirname(path))
        return code == 0 and "Signature verification: ok" in out, out

    def installed_and_removed(self, s, game_dir, exe, install):
        """Installs with `install`, checks every file against the game and the uninstaller
        against the build's setup.exe, then uninstalls and checks that nothing is left."""
        install()
        target = walk.target_dir(s)
        expect = game.contents(game_dir, list(game.FILES))
        self.assertEqual(game.differences(target, expect), [], "the game as made")
        self.assertEqual(sorted(os.listdir(target)),
                         sorted(list(game.FILES) + walk.UNINSTALL_FILES))
        self.assertEqual(walk.read(os.path.join(target, "UNINSTAL.EXE")),
                         walk.read(self.setup_exe()), "the program alone, as mkmedium took it")
        self.assertLess(os.path.getsize(os.path.join(target, "UNINSTAL.EXE")) * 2,
                        os.path.getsize(host(s, exe)), "the game is not in the uninstaller")
        self.assertIn(ENTRY, installed_programs(s))
        self.assertEqual(start_menu_groups(s).get(walk.GROUP),
                         ["Stardrift 3D.lnk", "Stardrift Help.lnk"])
        self.assertEqual(os.listdir(os.path.dirname(host(s, exe))), ["SETUP.EXE"],
                         "no copy of the game beside it")
        program = s.start("C:\\DRIFT3D\\UNINSTAL.EXE", "/uninstall", "/S")
        self.assertEqual(program.wait_exit(timeout=120), 0, "uninstalled")
        harness.wait_until(lambda: not os.path.exists(target), 60, "C:\\DRIFT3D gone",
                           lambda: str(os.listdir(target)))
        self.assertNotIn(ENTRY, installed_programs(s))
        self.assertNotIn(walk.GROUP, start_menu_groups(s))

    def silent(self, s, exe):
        def install():
            log = os.path.join(s.work_dir, "setup.log")
            program = s.start(exe, "/S", f"/LOG={harness.windows_path(log)}")
            self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT + MEGABYTES), 0)
            with open(log, encoding="utf-8") as f:
                self.assertIn(f"Checksum list SHA256.SUM carried in {exe}: 18 files", f.read())
        return install

    def test_unsigned_installs_silently_and_uninstalls(self):
        with harness.Session("single_install_silent") as s:
            game_dir, exe = make_single(s.work_dir, self.setup_exe(), s.prefix)
            self.installed_and_removed(s, game_dir, exe, self.silent(s, exe))

    def test_signed_installs_silently_and_a_changed_byte_breaks_the_signature(self):
        with harness.Session("single_install_signed") as s:
            game_dir, exe = make_single(s.work_dir, self.setup_exe(), s.prefix)
            cert = self.sign(s.work_dir, host(s, exe))
            ok, out = self.verify(host(s, exe), cert)
            self.assertTrue(ok, f"osslsigncode verify: {out}")
            changed = os.path.join(s.work_dir, "changed.exe")
            data = bytearray(walk.read(host(s, exe)))
            data[len(data) // 2] ^= 0x01  # in the carried game
            with open(changed, "wb") as f:
                f.write(data)
            ok, out = self.verify(changed, cert)
            self.assertFalse(ok, f"a changed carried byte passes osslsigncode verify: {out}")
            self.installed_and_removed(s, game_dir, exe, self.silent(s, exe))

    def test_installs_with_the_pages_and_uninstalls(self):
        with harness.Session("single_install_pages") as s:
            game_dir, exe = make_single(s.work_dir, self.setup_exe(), s.prefix)

            def install():
                program, _ = walk.to_install_page(s, exe)
                s.key("Return")
                exit_page = wait_page(s, walk.EXIT, "E&xit",
                                      timeout=walk.INSTALL_TIMEOUT + MEGABYTES)
                self.assertIn("Installation Complete", harness.accessible_names(exit_page))
                s.click_child(exit_page, walk.EXIT_BUTTON)
                self.assertEqual(program.wait_exit(), 0)
            self.installed_and_removed(s, game_dir, exe, install)

    def test_a_flipped_literal_in_the_carried_game_is_refused_with_exit_5(self):
        with harness.Session("single_install_flipped") as s:
            game_dir = os.path.join(s.work_dir, "game")
            game.make(game_dir, MEGABYTES * 1000000)
            # The folder medium with one literal of a wave changed, which expands cleanly to the
            # wrong content, and the single file made from that folder by mkmedium's own writer
            # is what a flipped byte in the file gives: the member's bytes are the folder's.
            folder = os.path.join(s.work_dir, "medium")
            subprocess.run([MKMEDIUM, game_dir, folder, "--force", "--setup", self.setup_exe()],
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True,
                           timeout=600)
            before = walk.read(os.path.join(folder, "Wave3.wa_"))
            _, exe = make_single(s.work_dir, self.setup_exe(), s.prefix)
            install_medium.flip_literal(folder, "Wave3.wa_")
            single = walk.read(host(s, exe))
            at = single.find(before)
            self.assertGreater(at, 0, "the member's bytes are in the file")
            with open(host(s, exe), "wb") as f:
                f.write(single[:at] + walk.read(os.path.join(folder, "Wave3.wa_")) +
                        single[at + len(before):])
            log = os.path.join(s.work_dir, "setup.log")
            program = s.start(exe, "/S", f"/LOG={harness.windows_path(log)}")
            self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT + MEGABYTES), 5)
            with open(log, encoding="utf-8") as f:
                self.assertIn("Wave3.wa_: its content is not what the checksum list gives",
                              f.read())
            # The files go side by side, so which of the others were done before the failure
            # stopped the rest is the threads' to say; each there must be checked and whole.
            target = walk.target_dir(s)
            there = os.listdir(target)
            installed = [name for name in there if name in game.FILES]
            self.assertNotIn("Wave3.wav", there, "nothing of the failed file")
            self.assertEqual(sorted(set(there) - set(installed)), sorted(walk.UNINSTALL_FILES),
                             "no temporary file left")
            expect = game.contents(game_dir, installed)
            self.assertEqual(game.differences(target, expect), [], "each file there checked")
            self.assertNotIn(walk.GROUP, start_menu_groups(s), "no group for a failed run")


if __name__ == "__main__":
    unittest.main()
