"""Prints the test cases of an end-to-end script, one unittest name (Class.test_method) a line,
so that CMake registers each case as a test of its own and none is left out. Loading a script
only defines its cases; nothing starts."""

import sys
import types
import unittest


def cases(path):
    # The script's own folder and the harness are on PYTHONPATH, as when ctest runs it.
    module = types.ModuleType("e2e_script")
    module.__file__ = path
    with open(path, encoding="utf-8") as f:
        exec(compile(f.read(), path, "exec"), module.__dict__)
    stack = [unittest.defaultTestLoader.loadTestsFromModule(module)]
    while stack:
        suite = stack.pop(0)
        for test in suite:
            if isinstance(test, unittest.TestSuite):
                stack.append(test)
            else:
                yield test.id().split(".", 1)[1]


if __name__ == "__main__":
    for name in cases(sys.argv[1]):
        print(name)
