"""setup.exe under Wine on a demo medium made by mkmedium, which carries the checksum list
SHA256.SUM: a compressed file with one literal byte flipped still expands cleanly (lzpack -d
says so), but the installer refuses it and keeps the earlier installation's copy; the record
lists exactly the files it installed before, to be removed."""

import os
import subprocess
import unittest

import demo_medium_walk as walk
import harness
import install_medium
from install_wine import message_box, start_menu_groups, texts_of, wait_page

LZPACK = os.path.join(walk.ROOT, "build", "native", "lz", "lzpack")
EARLIER = b"the earlier installation's copy"


def expand_with_lzpack(source, work_dir):
    out = os.path.join(work_dir, "lzpack-expanded")
    result = subprocess.run([LZPACK, "-d", source, out], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, timeout=60, check=False)
    return result.returncode, walk.read(out) if os.path.exists(out) else None


class VerifiedInstall(unittest.TestCase):
    def test_a_flipped_literal_byte_is_refused(self):
        with harness.Session("verified_install_flipped") as s:
            medium = os.path.join(s.work_dir, "medium")
            setup = walk.make_medium(medium, os.path.join(s.work_dir, "make-demo-medium.log"))
            self.assertTrue(os.path.exists(os.path.join(medium, "SHA256.SUM")),
                            "mkmedium wrote the checksum list")
            install_medium.flip_literal(medium, "Drift3d.bm_")
            original = walk.read(walk.original(s.win32_dir, "Drift3d.bmp"))
            code, expanded = expand_with_lzpack(os.path.join(medium, "Drift3d.bm_"), s.work_dir)
            self.assertEqual(code, 0, "the format alone does not notice the flipped byte")
            self.assertEqual(len(expanded), len(original), "it expands to the right length")
            self.assertNotEqual(expanded, original, "with the wrong content")

            target = walk.target_dir(s)
            os.makedirs(target)
            with open(os.path.join(target, "Drift3d.bmp"), "wb") as f:
                f.write(EARLIER)

            program, page = walk.to_install_page(s, setup)
            s.key("Return")
            message_box(s, "ERROR copying file!!", timeout=walk.INSTALL_TIMEOUT)
            box = s.wait_window(caption="Information", focus="OK")
            self.assertIn("OK", texts_of(box))
            s.key("Return")
            exit_page = wait_page(s, walk.EXIT, "E&xit")
            self.assertIn("Installation did not Complete", harness.accessible_names(exit_page))
            self.assertEqual(sorted(os.listdir(target)),
                             sorted(["Drift3d.exe", "File_id.diz", "Drift3d.hlp", "Drift3d.bmp"]
                                    + walk.UNINSTALL_FILES),
                             "the files before it, the earlier copy, nothing half-written; the "
                             "record and the uninstaller")
            with open(os.path.join(target, "UNINSTAL.LST"), encoding="utf-8") as f:
                recorded = [line.split(" ", 3)[3] for line in f.read().splitlines()
                            if line.startswith("file ")]
            self.assertEqual(sorted(recorded), sorted(["Drift3d.exe", "File_id.diz", "Drift3d.hlp"]),
                             "not the earlier copy")
            self.assertEqual(walk.read(os.path.join(target, "Drift3d.bmp")), EARLIER,
                             "the earlier installation's copy is kept")
            for name in ("Drift3d.exe", "File_id.diz", "Drift3d.hlp"):
                self.assertEqual(walk.read(os.path.join(target, name)),
                                 walk.read(walk.original(s.win32_dir, name)), name)
            self.assertNotIn(walk.GROUP, start_menu_groups(s), "no group for a failed run")
            s.click_child(exit_page, walk.EXIT_BUTTON)
            self.assertEqual(program.wait_exit(), 0, "no options: exit code 0 as always")


if __name__ == "__main__":
    unittest.main()
