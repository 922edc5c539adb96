"""The installer's rule for group names in Program Manager commands, case by case, against
Wine's own DDE server: names that hold the command syntax are quoted and make exactly one group
of that name; names that cannot be sent safely are refused before anything is sent; and the
server survives every case."""

import os
import unittest

import harness
from install_wine import programs_dir

SENTINEL = "Sentinel"

# (group name, what happens, the folder it makes or None, why)
CASES = [
    ("DirectX Games", "ok", "DirectX Games", "the default, sent unquoted"),
    ("A, B", "ok", "A, B", "a comma: unquoted it made group 'A'"),
    ("Space, Games (3D)", "ok", "Space, Games (3D)", "a comma and parentheses"),
    (f"X)][DeleteGroup({SENTINEL}", "ok", f"X)][DeleteGroup({SENTINEL}",
     "a second command stays inside the name; unquoted it deleted the group"),
    ("[Bracketed]", "ok", "[Bracketed]", "brackets"),
    (" Leading", "ok", " Leading", "a leading blank is kept"),
    ("Trailing ", "no item", "Trailing",
     "a trailing blank, sent quoted: the folder loses it, so the server finds no group to add "
     "the item to, and the run ends in its failure exit rather than with a wrong group"),
    ("Jeux \u00e9t\u00e9", "ok", "Jeux \u00e9t\u00e9", "Latin-1 letters"),
    ("   ", "refused", None, "only blanks: unquoted it crashed the server"),
    ("", "refused", None, "empty: the Programs folder itself"),
    (".", "refused", None, "the Programs folder itself"),
    ("..", "refused", None, "the Start Menu folder"),
    ('Say "hi"', "refused", None, "a double quote breaks out of the quotes"),
    ("Back\\slash", "refused", None, "a backslash makes nested folders"),
    ("Sl/ash", "refused", None, "a slash"),
    ("Line\r\nEnd", "refused", None, "CR LF"),
    ("Tab\there", "refused", None, "a tab"),
    ("\u65e5\u672c", "failed", None, "beyond U+00FF the server refuses: a failure, not a "
                                      "wrong group"),
    ("After All", "ok", "After All", "the server still answers after every case"),
]


class ProgmanQuoting(unittest.TestCase):
    def test_each_case_of_the_rule(self):
        probe = os.path.join(os.environ["STARDRIFT_WIN32_DIR"], "e2e", "progman_probe.exe")
        with harness.Session("install_progman") as s:
            programs = programs_dir(s)
            os.makedirs(os.path.join(programs, SENTINEL))
            with open(os.path.join(programs, SENTINEL, "keep.txt"), "w") as f:
                f.write("a group that no case may touch\n")
            before = set(os.listdir(programs))
            cases_file = os.path.join(s.work_dir, "cases.txt")
            results_file = os.path.join(s.work_dir, "results.txt")
            with open(cases_file, "w", encoding="ascii") as f:
                for name, *_ in CASES:
                    f.write(name.encode("utf-8").hex() + "\n")
            program = s.start(probe, harness.windows_path(cases_file),
                              harness.windows_path(results_file))
            self.assertEqual(program.wait_exit(timeout=120), 0)
            results = {}
            with open(results_file, encoding="ascii") as f:
                for line in f:
                    hexname, outcome = line.rstrip("\n").split(" ", 1)
                    results[bytes.fromhex(hexname).decode("utf-8")] = outcome.split()
            made = set(os.listdir(programs)) - before
            expected_made = set()
            for name, what, folder, why in CASES:
                outcome = results.get(name)
                if what == "refused":
                    self.assertEqual(outcome, ["refused"], f"{name!r}: {why}")
                elif what == "failed":
                    self.assertEqual(outcome, ["group:failed", "item:skipped"], f"{name!r}: {why}")
                elif what == "no item":
                    self.assertEqual(outcome, ["group:ok", "item:failed"], f"{name!r}: {why}")
                    expected_made.add(folder)
                    self.assertEqual(os.listdir(os.path.join(programs, folder)), [],
                                     f"{name!r}: {why}")
                else:
                    self.assertEqual(outcome, ["group:ok", "item:ok"], f"{name!r}: {why}")
                    expected_made.add(folder)
                    items = os.listdir(os.path.join(programs, folder))
                    self.assertEqual(items, ["Probe.lnk"], f"{name!r}: one item in {folder!r}")
            self.assertEqual(made, expected_made, "exactly one group per accepted name")
            self.assertEqual(os.listdir(os.path.join(programs, SENTINEL)), ["keep.txt"],
                             "no case deleted or changed another group")


if __name__ == "__main__":
    unittest.main()
