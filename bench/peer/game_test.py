"""The bench's check of an installed folder: a file of the right name with another content is
what an installer of another game leaves, and must not pass."""

import os
import tempfile
import unittest

import game


class DifferencesTest(unittest.TestCase):
    def test_each_kind_of_wrong_file_is_named(self):
        with tempfile.TemporaryDirectory() as source, tempfile.TemporaryDirectory() as installed:
            for name, data in (("a.exe", b"game one"), ("b.txt", b"readme")):
                with open(os.path.join(source, name), "wb") as f:
                    f.write(data)
            expected = game.contents(source, ["a.exe", "b.txt"])
            cases = [  # (what the installer left, the differences, why)
                ({"a.exe": b"game one", "b.txt": b"readme"}, [], "the same files"),
                ({"a.exe": b"game one", "b.txt": b"readme", "x": b""}, [],
                 "a file more (the uninstaller, the record)"),
                ({"a.exe": b"game two", "b.txt": b"readme"}, ["a.exe has other content"],
                 "the same name and size, another game's content"),
                ({"a.exe": b"game", "b.txt": b"readme"}, ["a.exe has 4 bytes, not 8"],
                 "a file cut short"),
                ({"b.txt": b"readme"}, ["a.exe is missing"], "a file missing"),
            ]
            for files, wrong, why in cases:
                for name in os.listdir(installed):
                    os.remove(os.path.join(installed, name))
                for name, data in files.items():
                    with open(os.path.join(installed, name), "wb") as f:
                        f.write(data)
                self.assertEqual(game.differences(installed, expected), wrong, why)


if __name__ == "__main__":
    unittest.main()
