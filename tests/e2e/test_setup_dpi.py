"""setup.exe under Wine at 96, 120, 144 and 192 pixels per inch (Wine's LogPixels): every page's
client area and windowed controls are the designed ones scaled by dpi / 96, edge by edge; the
radio buttons' captions end inside their boxes, clear of the notes beside them; the backdrop
still covers the screen. Each page is kept as a screenshot in the test's work directory."""

import os
import unittest

import harness
from install_wine import EXIT, INSTALL, WELCOME, setup_exe, wait_page

# Windowed controls as designed at 96 (page client coordinates): (class, text, parent's
# left and top or None, left, top, width, height; height None where the system sets it).
PANEL2 = (156, 16)
LAYOUT = {
    WELCOME: [
        ("Button", "< &Back", None, 220, 300, 89, 25),
        ("Button", "&Next >", None, 322, 300, 89, 25),
        ("Button", "Cancel", None, 422, 300, 89, 25),
        ("TPanel", "", None, 18, 290, 499, 2),
    ],
    INSTALL: [
        ("Button", "< &Back", None, 222, 300, 89, 25),
        ("Button", "&Next >", None, 322, 300, 89, 25),
        ("Button", "Cancel", None, 422, 300, 89, 25),
        ("Button", "&Directory", None, 176, 82, 89, 25),
        ("Edit", "C:\\DRIFT3D", None, 280, 84, 227, 24),
        ("ComboBox", "DirectX Games", None, 282, 168, 227, None),
        ("Button", "Full Install", PANEL2, 54, 10, 81, 17),
        ("Button", "Minimum Install", PANEL2, 54, 34, 113, 17),
        ("Edit", "1300 Kb", PANEL2, 127, 108, 58, 21),
    ],
    EXIT: [
        ("Button", "< &Back", None, 320, 300, 89, 25),
        ("Button", "E&xit", None, 420, 300, 89, 25),
        ("TPanel", "", None, 18, 292, 499, 2),
    ],
}
CLIENT = (534, 335)
RADIOS = ("Full Install", "Minimum Install")


def scaled(length, dpi):
    """MulDiv(length, dpi, 96) for lengths of zero and more: halves go up."""
    return (length * dpi + 48) // 96


def expected_rect(origin, parent, left, top, width, height, dpi):
    x, y = origin
    if parent:
        x, y = x + scaled(parent[0], dpi), y + scaled(parent[1], dpi)
    rect = [x + scaled(left, dpi), y + scaled(top, dpi), x + scaled(left + width, dpi), None]
    if height is not None:
        rect[3] = y + scaled(top + height, dpi)
    return rect


def client_origin(window):
    """The client area's top-left corner on the screen: the dialog frame is as wide at the sides
    as at the bottom, and the caption is above."""
    left, _, right, bottom = window["rect"]
    frame = (right - left - window["client"][0]) // 2
    return left + frame, bottom - frame - window["client"][1]


class Density(unittest.TestCase):
    def check_page(self, session, page, dpi, name):
        at = f"{name} at {dpi} dpi"
        width, height = (scaled(n, dpi) for n in CLIENT)
        self.assertEqual(page["client"], [width, height], f"{at}: the client area, scaled")
        left, top, right, bottom = page["rect"]
        sw, sh = session.screen
        self.assertEqual(left, max(0, (sw - (right - left)) // 2), f"{at}: centred, or at the left")
        self.assertEqual(top, max(0, (sh - (bottom - top)) // 2), f"{at}: centred, or at the top")
        origin = client_origin(page)
        for cls, text, parent, l, t, w, h in LAYOUT[page["class"]]:
            found = [c for c in page["children"] if c["class"].lower() == cls.lower()
                     and c["text"] == text]
            self.assertEqual(len(found), 1, f"{at}: one {cls} {text!r} among {page['children']}")
            want = expected_rect(origin, parent, l, t, w, h, dpi)
            got = list(found[0]["rect"])
            if want[3] is None:
                got[3] = None
            self.assertEqual(got, want, f"{at}: {cls} {text!r} at its scaled edges")
        shot = session.screenshot_painted(os.path.join(session.work_dir, f"{name}-{dpi}.png"),
                                          (left, top, right - left, bottom - top), 20)
        return shot

    def check_radio_captions(self, page, shot, dpi):
        # The caption is drawn left-aligned after the glyph; one that does not fit is cut at the
        # box's right edge, where the note beside it begins.
        for text in RADIOS:
            left, top, right, bottom = harness.child(page, text)["rect"]
            strip = (right - 4, top, 4, bottom - top)
            self.assertEqual(harness.colours_in(shot, strip), 1,
                             f"{text!r} at {dpi} dpi: its last columns are bare ({shot})")

    def run_at(self, dpi):
        log_pixels = (r"HKCU\Control Panel\Desktop", "LogPixels", "REG_DWORD", dpi)
        # A screen of that density is larger in pixels: the same 1024 x 768 at 96 dpi.
        screen = tuple(scaled(n, dpi) for n in harness.SCREEN)
        with harness.Session(f"setup_dpi_{dpi}", registry=[log_pixels], screen=screen) as s:
            program = s.start(setup_exe(s))
            welcome = wait_page(s, WELCOME, "&Next >")
            self.check_page(s, welcome, dpi, "welcome")
            backdrop = next(w for w in s.windows(accessibility=False)["windows"]
                            if w["class"] == "TSetupForm")
            left, top, right, bottom = backdrop["rect"]
            self.assertTrue(left <= 0 and top <= 0 and right >= s.screen[0]
                            and bottom >= s.screen[1], f"the backdrop covers the screen: "
                            f"{backdrop['rect']}")
            self.assertEqual(backdrop["client"][0], s.screen[0], "the fade spans the screen")
            s.key("alt+n")
            install = wait_page(s, INSTALL, "&Next >")
            shot = self.check_page(s, install, dpi, "install")
            self.check_radio_captions(install, shot, dpi)
            s.key("Escape")
            self.check_page(s, wait_page(s, EXIT, "E&xit"), dpi, "exit")
            s.key("alt+x")
            self.assertEqual(program.wait_exit(), 0)

    def test_96(self):
        self.run_at(96)

    def test_120(self):
        self.run_at(120)

    def test_144(self):
        self.run_at(144)

    def test_192(self):
        self.run_at(192)


if __name__ == "__main__":
    unittest.main()
