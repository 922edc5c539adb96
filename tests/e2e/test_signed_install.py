"""A publisher's signed SETUP.EXE under Wine: signed with osslsigncode (Authenticode) by a key
and certificate made here with openssl, put on the medium by mkmedium, it installs exactly as
the unsigned one does (/S), its copy UNINSTAL.EXE is the signed file byte for byte, and
osslsigncode verify accepts both."""

import hashlib
import os
import re
import shutil
import subprocess
import unittest

import demo_medium_walk as walk
import harness
from uninstall_wine import ENTRY, installed_programs

PUBLISHER = "Stardrift Test Publisher"


def run(args, cwd):
    result = subprocess.run(args, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                            text=True, timeout=60, check=False)
    return result.returncode, result.stdout + result.stderr


class SignedInstall(unittest.TestCase):
    def sign(self, work, unsigned):
        """A key and a self-signed code-signing certificate of the test's own, and unsigned
        signed with them: the steps the README gives publishers."""
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        code, out = run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                         "-keyout", "key.pem", "-out", "cert.pem", "-days", "2",
                         "-subj", f"/CN={PUBLISHER}",
                         "-addext", "extendedKeyUsage=codeSigning",
                         "-addext", "keyUsage=digitalSignature"], work)
        self.assertEqual(code, 0, f"openssl: {out}")
        signed = os.path.join(work, "setup.exe")
        code, out = run(["osslsigncode", "sign", "-certs", "cert.pem", "-key", "key.pem",
                         "-n", "Stardrift 3D Setup", "-h", "sha256",
                         "-in", unsigned, "-out", signed], work)
        self.assertEqual(code, 0, f"osslsigncode sign: {out}")
        return signed, os.path.join(work, "cert.pem")

    def verify(self, path, cert, what):
        code, out = run(["osslsigncode", "verify", "-CAfile", cert, "-in", path],
                        os.path.dirname(path))
        self.assertEqual(code, 0, f"osslsigncode verify {what}: {out}")
        self.assertIn(f"Subject: /CN={PUBLISHER}", out, what)
        self.assertIn("Signature verification: ok", out, what)

    def install(self, name, setup_exe=None):
        """A silent install from a demo medium with this SETUP.EXE (the build's when None):
        its exit code, its log with the medium's folder as MEDIUM and no free space, every installed file by
        name, the group's items and whether it is registered for uninstalling."""
        with harness.Session(name) as s:
            medium = os.path.join(s.work_dir, "medium")
            setup = walk.make_medium(medium, os.path.join(s.work_dir, "make-demo-medium.log"),
                                     setup_exe)
            log = os.path.join(s.work_dir, "setup.log")
            program = s.start(setup, "/S", f"/LOG={harness.windows_path(log)}")
            code = program.wait_exit(timeout=walk.INSTALL_TIMEOUT)
            with open(log, "rb") as f:
                text = f.read().decode("utf-8").replace(harness.windows_path(medium), "MEDIUM")
            # The disk's free space is the one figure that moves between two installs.
            text = re.sub(r"\d+ Kb available", "N Kb available", text)
            target = walk.target_dir(s)
            files = {n: walk.read(os.path.join(target, n)) for n in sorted(os.listdir(target))}
            return {"exit code": code, "log": text, "files": files,
                    "group": walk.group_items(s), "registered": ENTRY in installed_programs(s),
                    "setup": walk.read(setup)}

    def test_signed_setup_installs_as_the_unsigned_one(self):
        work = os.path.join(harness.env_path("E2E_WORK_DIR"), "signed_install_keys")
        unsigned_exe = os.path.join(harness.env_path("STARDRIFT_WIN32_DIR"), "setup", "setup.exe")
        signed_exe, cert = self.sign(work, unsigned_exe)
        self.verify(signed_exe, cert, "the signed setup.exe")

        unsigned = self.install("signed_install_unsigned")
        signed = self.install("signed_install_signed", signed_exe)

        self.assertEqual(signed["setup"], walk.read(signed_exe), "mkmedium puts it on as it is")
        self.assertNotEqual(signed["setup"], unsigned["setup"], "the medium's SETUP.EXE is signed")
        self.assertEqual(unsigned["exit code"], 0, unsigned["log"])
        for key in ("exit code", "log", "group", "registered"):
            self.assertEqual(signed[key], unsigned[key], key)
        self.assertEqual(sorted(signed["files"]), sorted(walk.FULL + walk.UNINSTALL_FILES))
        self.assertEqual(sorted(signed["files"]), sorted(unsigned["files"]))
        for name in signed["files"]:
            if name not in ("UNINSTAL.EXE", "UNINSTAL.LST"):
                self.assertEqual(signed["files"][name], unsigned["files"][name], name)
        # The record is the same but for the uninstaller's line, which names each one's copy.
        records = []
        for installed in (signed, unsigned):
            copy = installed["files"]["UNINSTAL.EXE"]
            line = (f"uninstaller {hashlib.sha256(copy).hexdigest()} {len(copy)} "
                    "UNINSTAL.EXE\r\n").encode()
            record = installed["files"]["UNINSTAL.LST"]
            self.assertIn(line, record, "the record names the copy's content")
            records.append(record.replace(line, b""))
        self.assertEqual(records[0], records[1], "UNINSTAL.LST")
        # The installer copies itself: the copy keeps its signature.
        self.assertEqual(signed["files"]["UNINSTAL.EXE"], signed["setup"], "UNINSTAL.EXE")
        self.assertEqual(unsigned["files"]["UNINSTAL.EXE"], unsigned["setup"], "UNINSTAL.EXE")
        uninstaller = os.path.join(work, "UNINSTAL.EXE")
        with open(uninstaller, "wb") as f:
            f.write(signed["files"]["UNINSTAL.EXE"])
        self.verify(uninstaller, cert, "the installed UNINSTAL.EXE")


if __name__ == "__main__":
    unittest.main()
