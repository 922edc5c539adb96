"""setup.exe's backdrop under Wine, read from a screenshot: the blue-to-black fade over the whole
client area, the shadowed title in the top-left corner and the maker line under it.

Pixels are compared as values; the welcome page that comes up in front of the backdrop is
left out of every sample."""

import os
import subprocess
import unittest

import harness
from install_wine import setup_exe

BACKDROP, WELCOME = "TSetupForm", "TWelcomeForm"
BLUE, NAVY, WHITE, BLACK = (0, 0, 255), (0, 0, 128), (255, 255, 255), (0, 0, 0)
TITLE_BOX = (0, 0, 469, 57)      # left, top, right, bottom in the client area
MAKER_BOX = (0, 57, 143, 73)
SHADOW = (5, -5)


def mul_div(a, b, c):
    """a * b / c rounded to nearest, halves away from zero (non-negative arguments)."""
    return (a * b + c // 2) // c


def band_colour(y, height):
    """The colour of client row y of the default fade: band i is (0, 0, 255 - i)."""
    for i in range(256):
        if mul_div(i, height, 256) <= y < mul_div(i + 1, height, 256):
            return (0, 0, 255 - i)
    raise ValueError(f"row {y} is outside a fade of height {height}")


class Screen:
    """A screenshot as RGB values, read in client coordinates of one window."""

    def __init__(self, path, origin):
        size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                              capture_output=True, text=True, timeout=60).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                                   capture_output=True, timeout=60).stdout
        self.origin = origin

    def __call__(self, x, y):
        sx, sy = x + self.origin[0], y + self.origin[1]
        i = 3 * (sy * self.width + sx)
        return tuple(self.data[i:i + 3])

    def region(self, box, keep):
        """The client points of box (left, top, right, bottom) whose colour passes keep."""
        left, top, right, bottom = box
        return {(x, y) for y in range(top, bottom) for x in range(left, right)
                if keep(self(x, y))}


def text_like(c):
    """White or a blend of white: the fade and the navy shadow have no red or green."""
    return c[0] > 100 and c[1] > 100


def inside(point, rect):
    x, y = point
    left, top, right, bottom = rect
    return left <= x < right and top <= y < bottom


class Backdrop(unittest.TestCase):
    def test_fade_title_and_maker_line(self):
        with harness.Session("backdrop") as s:
            s.start(setup_exe(s))
            s.wait_window(cls=WELCOME, active=True, timeout=60, accessibility=False)
            report = s.windows(accessibility=False)["windows"]
            backdrop = next(w for w in report if w["class"] == BACKDROP)
            welcome = next(w for w in report if w["class"] == WELCOME)

            left, top, right, bottom = backdrop["rect"]
            cw, ch = backdrop["client"]
            border = ((right - left) - cw) // 2
            origin = (left + border, bottom - border - ch)
            wl, wt, wr, wb = welcome["rect"]
            page = (wl - origin[0], wt - origin[1], wr - origin[0], wb - origin[1])

            def painted():
                shot = s.screenshot(os.path.join(s.work_dir, "backdrop.png"))
                screen = Screen(shot, origin)
                if screen(cw - 1, 0) == BLUE and screen.region(TITLE_BOX, lambda c: c == WHITE):
                    return screen
                return None
            screen = harness.wait_until(painted, timeout=30, what="the backdrop painted")

            self.assertEqual((cw, ch), (1024, 768 - origin[1]),
                             "the client area is the screen below the caption bar")

            # The fade: every row of a column at the right edge and of one at the left edge
            # below the labels, and the whole top and bottom rows outside the title.
            for x, first_row in ((cw - 3, 0), (2, MAKER_BOX[3] + 8)):
                for y in range(first_row, ch):
                    if inside((x, y), page):
                        continue
                    self.assertEqual(screen(x, y), band_colour(y, ch), f"fade at ({x}, {y})")
            for x in range(TITLE_BOX[2], cw):
                self.assertEqual(screen(x, 0), BLUE, f"top row at x {x}")
            for x in range(cw):
                self.assertEqual(screen(x, ch - 1), BLACK, f"bottom row at x {x}")

            # The title: white face, and a navy copy of it 5 right and 5 up wherever the face
            # does not cover it. The shadow is the same glyphs drawn again, so every pure navy
            # pixel has a pure white one at the offset, and no other offset fits as well.
            white = screen.region(TITLE_BOX, lambda c: c == WHITE)
            navy = screen.region(TITLE_BOX, lambda c: c == NAVY)
            self.assertGreater(len(white), 500, "the title's white face is drawn")
            self.assertGreater(len(navy), 100, "the title's navy shadow shows")

            def fit(dx, dy):
                return sum((x - dx, y - dy) in white for x, y in navy) / len(navy)
            best = max(((dx, dy) for dx in range(-8, 9) for dy in range(-8, 9)),
                       key=lambda d: fit(*d))
            self.assertEqual(best, SHADOW, "the shadow lies 5 pixels right of and 5 above the face")
            self.assertGreater(fit(*SHADOW), 0.95, "the shadow is the face's own shape")

            # The maker line sits in its box directly under the title, and nowhere else.
            self.assertGreater(len(screen.region(MAKER_BOX, text_like)), 20,
                               "'by LUMINARY media' is drawn in 0, 57, 143, 16")
            below = (0, MAKER_BOX[3], MAKER_BOX[2] + 20, MAKER_BOX[3] + 16)
            beside = (MAKER_BOX[2] + 4, MAKER_BOX[1] + 1, TITLE_BOX[2], MAKER_BOX[3])
            for box, where in ((below, "below the maker line"), (beside, "beside it")):
                self.assertEqual(screen.region(box, text_like), set(), f"no text {where}")


if __name__ == "__main__":
    unittest.main()
