"""setup.exe under Wine: a held Alt+N runs through no page, also when it was held before setup
started; /? shows the usage in a message box, or with /S on the standard output, and exits 0."""

import os
import time
import unittest

import harness
from install_wine import EXIT, INSTALL, WELCOME, drive_c, message_box, setup_exe, texts_of, wait_page

# Longer than the X server's delay before it repeats a held key (660 ms), so that a held key
# sends its repeats: the input itself, not a wait for a state.
HOLD_SECONDS = 1.5


class HeldKey(unittest.TestCase):
    def test_alt_n_held_on_the_welcome_page_stops_on_the_install_page(self):
        with harness.Session("held_alt_n") as s:
            program = s.start(setup_exe(s))
            wait_page(s, WELCOME, "&Next >")
            s.key_down("alt+n")
            try:
                wait_page(s, INSTALL, "&Next >")
                time.sleep(HOLD_SECONDS)
            finally:
                s.key_up("alt+n")
            # Later input is taken in order: had a repeat clicked Next, the install page would
            # be gone before the Esc came.
            s.key("Escape")
            page = wait_page(s, EXIT, "E&xit")
            self.assertIn("Installation did not Complete", texts_of(page) + harness.accessible_names(page))
            self.assertFalse(os.path.exists(os.path.join(drive_c(s), "DRIFT3D")), "nothing installed")
            s.key("alt+x")
            self.assertEqual(program.wait_exit(), 0)

    def test_a_key_held_before_setup_starts_clicks_nothing(self):
        with harness.Session("held_before_start") as s:
            s.key_down("alt+n")
            try:
                program = s.start(setup_exe(s))
                wait_page(s, WELCOME, "&Next >")
                time.sleep(HOLD_SECONDS)
            finally:
                s.key_up("alt+n")
            s.key("Tab")
            wait_page(s, WELCOME, "Cancel")
            s.key("Return")
            wait_page(s, EXIT, "E&xit")
            s.key("alt+x")
            program.wait_exit()


class Help(unittest.TestCase):
    def test_each_spelling_shows_the_usage_and_exits_zero(self):
        with harness.Session("help") as s:
            for spelling in ("/?", "/h", "/HELP"):
                program = s.start(setup_exe(s), spelling)
                box = message_box(s, "Usage: SETUP.EXE [options]")
                text = "\n".join(texts_of(box))
                for option in ("/S", "/D=PATH", "/GROUP=NAME", "/MIN", "/LOG=FILE", "/uninstall"):
                    self.assertIn("\n" + option + "\n      ", text,
                                  f"{spelling}: {option} on a line of its own, its meaning "
                                  f"indented on the next")
                s.key("Return")
                self.assertEqual(program.wait_exit(), 0, spelling)

    def test_silent_help_goes_to_the_standard_output(self):
        with harness.Session("silent_help") as s:
            program = s.start(setup_exe(s), "/S", "/?")
            self.assertEqual(program.wait_exit(), 0)
            with open(program.log, encoding="utf-8", errors="replace", newline="") as f:
                out = f.read()
            self.assertIn("Usage: SETUP.EXE [options]\r\n", out)
            self.assertIn("\r\n/LOG=FILE\r\n      a log of each step\r\n", out)


if __name__ == "__main__":
    unittest.main()
