"""A person without a mouse installs the demo game under Wine and removes it again, at 96 and
at 144 pixels per inch: Tab, Shift+Tab, the arrows, Alt+letters, Space and Enter only, from the
welcome page through the exit page's Exit, choosing the minimum install, a new directory two
levels deep typed into the directory dialog (which makes it on its question) and another group;
then the uninstall by keys. Each page is waited for with the focus where the keys go; the files,
the links and the disk are checked."""

import os
import unittest

import demo_medium_walk as walk
import harness
from install_wine import (EXIT, INSTALL, WELCOME, drive_c, message_box, start_menu_groups,
                          texts_of, wait_page)

GROUP = "Space Games"
# Neither level is there before the install: the directory dialog makes both, and the uninstall
# removes both, leaving the disk as it found it.
TARGET = "C:\\Games\\Drift Three"
FULL_RADIO, MIN_RADIO = "Full Install", "Minimum Install"


def disk(session):
    """Every path under drive C but Wine's own folder, the user's temporary files and the
    Programs folder's desktop-menu cache, with each file's size."""
    root = drive_c(session)
    found = {}
    for base, dirs, files in os.walk(root):
        rel = os.path.relpath(base, root)
        if rel == "windows" or rel.startswith("windows" + os.sep) or os.sep + "Temp" in rel:
            dirs[:] = []
            continue
        found[rel] = None
        for name in files:
            found[os.path.join(rel, name)] = os.path.getsize(os.path.join(base, name))
    return found


class KeyboardInstall(unittest.TestCase):
    def run_at(self, dpi):
        log_pixels = (r"HKCU\Control Panel\Desktop", "LogPixels", "REG_DWORD", dpi)
        screen = tuple((n * dpi + 48) // 96 for n in harness.SCREEN)
        with harness.Session(f"keyboard_install_{dpi}", registry=[log_pixels],
                             screen=screen) as s:
            setup = walk.make_medium(os.path.join(s.work_dir, "medium"),
                                     os.path.join(s.work_dir, "make-demo-medium.log"))
            before = disk(s)
            program = s.start(setup)
            wait_page(s, WELCOME, walk.NEXT, timeout=60)
            s.key("Return")

            wait_page(s, INSTALL, walk.NEXT)
            s.key("shift+Tab", "shift+Tab")
            wait_page(s, INSTALL, FULL_RADIO)
            s.key("Down")
            page = wait_page(s, INSTALL, MIN_RADIO)
            harness.wait_until(lambda: "1200 Kb" in texts_of(wait_page(s, INSTALL, MIN_RADIO)),
                               what="1200 Kb required", describe=s.describe_windows)
            # Tab goes on from the radio button, which the arrow checked: the group's stop.
            s.key("Tab")
            wait_page(s, INSTALL, "< &Back")
            s.key("shift+Tab")
            wait_page(s, INSTALL, MIN_RADIO)

            s.key("alt+d")
            s.wait_window(caption="Select Directory", focus="C:\\")
            s.type_text(TARGET)
            s.key("Return")
            message_box(s, "The specified directory does not exist. Create it?")
            s.wait_window(cls="#32770", focus="&Yes", accessibility=False)
            s.key("Return")
            # The dialog closed: the page is active again with the focus on Next.
            page = wait_page(s, INSTALL, walk.NEXT)
            harness.wait_until(lambda: TARGET in texts_of(wait_page(s, INSTALL, walk.NEXT)),
                               what=f"{TARGET} on the page", describe=s.describe_windows)

            s.key("Tab", "Tab")
            wait_page(s, INSTALL, "DirectX Games")
            s.type_text(GROUP)
            page = wait_page(s, INSTALL, GROUP)
            self.assertIn("1200 Kb", texts_of(page), "still the minimum install")
            # Enter on the group's field is the page's default button, Next.
            s.key("Return")

            # The exit page takes the activation back from the group's windows, Exit focused.
            exit_page = wait_page(s, EXIT, walk.EXIT_BUTTON, timeout=walk.INSTALL_TIMEOUT)
            names = harness.accessible_names(exit_page)
            self.assertIn("Installation Complete", names)
            self.assertTrue(any(f"in the {GROUP} Group" in n for n in names), names)
            s.key("Tab")
            wait_page(s, EXIT, walk.EXIT_BUTTON)  # Back is disabled: Tab comes back to Exit
            s.key("space")
            self.assertEqual(program.wait_exit(), 0)

            target = os.path.join(drive_c(s), "Games", "Drift Three")
            self.assertEqual(sorted(os.listdir(target)),
                             sorted(walk.MINIMUM + walk.UNINSTALL_FILES))
            for name in walk.MINIMUM:
                self.assertEqual(walk.read(os.path.join(target, name)),
                                 walk.read(walk.original(s.win32_dir, name)), name)
            groups = start_menu_groups(s)
            self.assertEqual(groups.get(GROUP), ["Stardrift 3D.lnk"], groups)
            self.assertNotIn("DirectX Games", groups)
            link = s.read_link(os.path.join(walk.programs_dir(s), GROUP, "Stardrift 3D.lnk"))
            self.assertEqual(link["target"].upper(), TARGET.upper() + "\\DRIFT3D.EXE")

            # The uninstall, by keys: Enter on the question's Yes, then on the report's OK. The
            # group's windows are up already: the exit page took the activation back after them.
            uninstaller = s.start(TARGET + "\\UNINSTAL.EXE", "/uninstall")
            message_box(s, "remove")
            s.wait_window(caption="Confirm", cls="#32770", active=True, accessibility=False)
            s.key("Return")
            report = message_box(s, "Stardrift 3D was removed from your computer.")
            s.wait_window(caption=report["caption"], cls="#32770", focus="OK",
                          accessibility=False)
            s.key("Return")
            self.assertEqual(uninstaller.wait_exit(timeout=120), 0)
            harness.wait_until(lambda: disk(s) == before, 60, "the disk as before the install",
                               lambda: str(sorted(set(disk(s)) ^ set(before))))

    def test_96(self):
        self.run_at(96)

    def test_144(self):
        self.run_at(144)


if __name__ == "__main__":
    unittest.main()
