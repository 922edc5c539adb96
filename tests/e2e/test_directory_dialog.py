"""The install page's directory dialog under Wine, from the demo medium: a name the run would
refuse is refused in the dialog with the run's reason and makes nothing; a new two-level
folder the dialog makes is the installation's, so that the uninstall leaves nothing of it."""

import os
import unittest

import demo_medium_walk as walk
import harness
from install_wine import EXIT, INSTALL, drive_c, message_box, texts_of, wait_page

SELECT = "Select Directory"
REFUSED = "C:\\C:\\Games\\Drift Three"
TARGET = "C:\\Games\\Drift Three"


class DirectoryDialog(unittest.TestCase):
    def choose(self, session, page, typed):
        """Opens the dialog from the page and types a directory into it (its field holds the
        start, selected, with the focus)."""
        session.click_child(page, "&Directory")
        session.wait_window(caption=SELECT, active=True, accessibility=False)
        session.type_text(typed)
        session.key("Return")

    def test_a_refused_name_makes_nothing_and_a_new_folder_goes_with_the_uninstall(self):
        with harness.Session("directory_dialog") as s:
            setup = walk.make_medium(os.path.join(s.work_dir, "medium"),
                                     os.path.join(s.work_dir, "make-demo-medium.log"))
            before = sorted(os.listdir(drive_c(s)))
            program, page = walk.to_install_page(s, setup)

            self.choose(s, page, REFUSED)
            box = message_box(s, "cannot be used")
            self.assertIn(f'The directory {REFUSED} cannot be used: the folder name "C:" holds '
                          '":", which no folder name may hold.', texts_of(box),
                          "the run's own sentence")
            s.click_child(box, "OK")
            s.wait_window(caption=SELECT, active=True, accessibility=False)
            self.assertEqual(sorted(os.listdir(drive_c(s))), before, "nothing made")
            s.key("Escape")

            page = wait_page(s, INSTALL)
            self.choose(s, page, TARGET)
            s.click_child(message_box(s, "Create it?"), "&Yes")
            page = wait_page(s, INSTALL)
            self.assertTrue(os.path.isdir(os.path.join(drive_c(s), "Games", "Drift Three")))
            s.click_child(page, walk.NEXT)
            s.wait_window(cls=EXIT, timeout=walk.INSTALL_TIMEOUT)
            walk.leave_exit_page(s)
            self.assertEqual(program.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0)

            uninstaller = s.start(TARGET + "\\UNINSTAL.EXE", "/uninstall", "/S")
            self.assertEqual(uninstaller.wait_exit(timeout=120), 0)
            # The uninstaller's temporary copy removes the rest once the uninstaller ended.
            games = os.path.join(drive_c(s), "Games")
            harness.wait_until(lambda: not os.path.exists(games), 60, f"{games} gone",
                               lambda: str(os.listdir(games)))
            self.assertEqual(sorted(os.listdir(drive_c(s))), before, "nothing left")


if __name__ == "__main__":
    unittest.main()
