"""setup.exe under Wine: the backdrop, the page chain driven by keys, what a screen reader reads
on each page, and a refused second start."""

import os
import unittest

import harness
from install_wine import setup_exe

WELCOME, INSTALL, EXIT, BACKDROP = "TWelcomeForm", "TInstallForm", "TExitForm", "TSetupForm"
WS_SYSMENU = 0x00080000

WELCOME_TEXTS = [
    "This program will install Stardrift 3D on to your computer.",
    "Click Cancel to quit Setup.",
    "Click Next to continue with the Setup program.",
    "NOTE: DirectX or DirectX II Must be installed before you can run Stardrift 3D.",
]
INCOMPLETE_TEXTS = [
    "Installation did not Complete",
    "The Installation program did not complete. Stardrift 3D may not run properly.",
    "To Reinstall Stardrift 3D, run the Setup program again.",
]


def wait_page(session, cls, focus):
    """Waits until the page is up, active, with the focus on the button captioned `focus`."""
    return session.wait_window(cls=cls, focus=focus)


def backdrop_of(session):
    for w in session.windows(accessibility=False)["windows"]:
        if w["class"] == BACKDROP:
            return w
    raise AssertionError(f"no backdrop; windows: {session.describe_windows()}")


class PageChain(unittest.TestCase):
    def assertReads(self, page, texts):
        names = harness.accessible_names(page)
        for text in texts:
            self.assertIn(text, names, f"a screen reader reads {text!r} on {page['caption']!r}")

    def test_welcome_install_exit_and_back(self):
        with harness.Session("setup_page_chain") as s:
            program = s.start(setup_exe(s))
            welcome = wait_page(s, WELCOME, "&Next >")
            backdrop = backdrop_of(s)
            left, top, right, bottom = welcome["rect"]
            cases = [
                (backdrop["caption"], "Setup", "the backdrop's caption"),
                (backdrop["maximized"], True, "the backdrop is maximised"),
                (backdrop["topmost"], True, "the backdrop is in the topmost band"),
                (backdrop["enabled"], False, "the backdrop takes no input while a page is up"),
                (welcome["caption"], "Welcome", "the welcome page's caption"),
                (welcome["owner"], backdrop["hwnd"], "the page is owned by the backdrop"),
                (welcome["topmost"], True, "the page is in the topmost band"),
                (welcome["z"] < backdrop["z"], True, "the page is in front of the backdrop"),
                (welcome["client"], [534, 335], "the page's client area"),
                ((left + right) // 2 in (511, 512, 513) and (top + bottom) // 2 in (383, 384, 385),
                 True, f"the page is centred on the screen ({welcome['rect']})"),
                (harness.child(welcome, "< &Back")["enabled"], False, "Back is greyed"),
            ]
            for got, want, note in cases:
                self.assertEqual(got, want, note)
            self.assertReads(welcome, WELCOME_TEXTS)
            # The welcome page is painted, picture and all.
            s.screenshot_painted(os.path.join(s.work_dir, "welcome.png"),
                                 (left, top, right - left, bottom - top), 8)

            # Esc does nothing on the welcome page: Alt+N then leads to the install page, not
            # the exit page.
            s.key("Escape")
            s.key("alt+n")
            install = wait_page(s, INSTALL, "&Next >")
            self.assertEqual(install["caption"], "Setup")
            gauges = [c for c in install["accessible"]["children"] if c["role"] == "progress bar"]
            self.assertEqual([g["value"] for g in gauges], ["0%"], "the gauge reads its progress")
            s.screenshot(os.path.join(s.work_dir, "install.png"))
            # The radio buttons and the display edits follow the page's state.
            for radio, required in (("Minimum Install", "1200 Kb"), ("Full Install", "1300 Kb")):
                s.click_child(install, radio)
                harness.wait_until(
                    lambda: any(c["text"] == required for c in
                                s.wait_window(cls=INSTALL, accessibility=False)["children"]),
                    what=f"{required!r} after clicking {radio!r}", describe=s.describe_windows)

            s.key("Escape")
            exit_page = wait_page(s, EXIT, "E&xit")
            self.assertReads(exit_page, INCOMPLETE_TEXTS)
            self.assertTrue(harness.child(exit_page, "< &Back")["enabled"], "Back is enabled")
            self.assertFalse(exit_page["style"] & WS_SYSMENU, "the exit page has no close box")
            s.screenshot(os.path.join(s.work_dir, "exit.png"))

            s.key("alt+b")
            wait_page(s, INSTALL, "&Next >")
            s.key("Escape")
            wait_page(s, EXIT, "E&xit")
            s.key("alt+x")
            self.assertEqual(program.wait_exit(), 0, "Exit ends setup with exit code 0")

    def test_welcome_close_box_then_back_to_welcome(self):
        with harness.Session("setup_welcome_cancel") as s:
            program = s.start(setup_exe(s))
            wait_page(s, WELCOME, "&Next >")
            s.key("alt+F4")  # the close command: Cancel
            exit_page = wait_page(s, EXIT, "E&xit")
            self.assertReads(exit_page, INCOMPLETE_TEXTS)
            s.key("alt+b")
            welcome = wait_page(s, WELCOME, "&Next >")
            self.assertFalse(harness.child(welcome, "< &Back")["enabled"],
                             "Back stays greyed on the welcome page")
            # The close box itself, in the caption's top-right corner: Cancel again.
            s.click_close_box(welcome)
            wait_page(s, EXIT, "E&xit")
            s.key("alt+x")
            self.assertEqual(program.wait_exit(), 0)


class SingleInstance(unittest.TestCase):
    def test_second_start_is_refused_and_the_first_goes_on(self):
        with harness.Session("setup_second_instance") as s:
            first = s.start(setup_exe(s))
            wait_page(s, WELCOME, "&Next >")
            second = s.start(setup_exe(s))
            box = s.wait_window(caption="Setup", cls="#32770", focus="OK")
            self.assertEqual(harness.child(box, "Setup is Already Active!!")["class"].lower(),
                             "static")
            buttons = [c["text"] for c in box["children"] if c["class"].lower() == "button"]
            self.assertEqual(buttons, ["OK"], "flags 0: an OK button only")
            self.assertTrue(box["topmost"], "the box is not hidden behind the first's backdrop")
            self.assertNotEqual(box["pid"], backdrop_of(s)["pid"], "the box is the second's")
            s.screenshot(os.path.join(s.work_dir, "second.png"))

            s.key("Return")
            self.assertEqual(second.wait_exit(), 0, "the refused start ends with exit code 0")
            self.assertTrue(first.running(), "the first instance goes on")
            welcome = s.wait_window(cls=WELCOME)
            s.click_child(welcome, "&Next >")
            wait_page(s, INSTALL, "&Next >")
            s.key("Escape")
            wait_page(s, EXIT, "E&xit")
            s.key("alt+x")
            self.assertEqual(first.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
