"""The README's and docs' command blocks, run as written, in order, in a folder laid out as a
publisher's: the two builds under build/, the demo game in game/, a key and certificates of
the test's own, a HOME of its own. A block that fails, or a transcript ($ lines) whose output
differs, fails the test; so does a block that this table does not know, so that a new recipe is
run too or said to be something else.

The blocks that run setup under Wine run in a second test, `--wine`, inside a display-less Wine
world that tests/harness/wine-world makes: its prefix is the publisher's build/wine-prefix, the
demo medium is made into build/medium, and a block that needs a display gets the Xvfb that
`xvfb-run -a bash` gives it, as the README says.

Usage: test_recipes.py [--wine] SOURCE_DIR NATIVE_DIR WIN32_DIR DEMO_DATA WORK"""
import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import doc_blocks  # noqa: E402

WINE_MODE = sys.argv[1:2] == ["--wine"]
if WINE_MODE:
    del sys.argv[1]
SOURCE, NATIVE, WIN32, DEMO_DATA, WORK = (os.path.abspath(a) for a in sys.argv[1:6])
del sys.argv[1:6]

RUN = "run"                # commands: each must succeed
TRANSCRIPT = "transcript"  # "$ command" lines, each followed by the output it gives
OUTPUT = "output"          # what a program prints or a file holds; a usage line; code


def wine(says, display=False):
    """Commands that run setup under Wine, whose output must hold `says`; with a display, they
    run as the script of `xvfb-run -a bash`."""
    return ("wine on a display: " if display else "wine: ") + says


def file(name):
    return f"file {name}"  # the text of a file the commands after it use


def elsewhere(why):
    return f"elsewhere: {why}"  # run by another test, or not at all, and why


# Every block, by its file and its first line, in the order of each file.
BLOCKS = {
    "README.md": {
        "./run     # builds everything and runs the installer from the demo medium under Wine":
            elsewhere("./run is the e2e test run_script; ./test is what runs this test"),
        "./test passed: native N passed, 0 failed; sanitize N passed, 0 failed; Wine N passed, 0 "
        "failed; M min S s": OUTPUT,
        'WINEPREFIX="$PWD/build/wine-prefix" wine build/medium/SETUP.EXE':
            elsewhere("the pages need a person at a display; ./run and the e2e suite walk them"),
        "Program Manager did not answer: [CreateGroup(DirectX Games)] was not sent": OUTPUT,
        "SETUP.EXE [/D=PATH] [/GROUP=NAME] [/MIN] [/LOG=FILE]       the pages, starting from "
        "these settings": OUTPUT,
        "WINEPREFIX=\"$PWD/build/wine-prefix\" wine build/medium/SETUP.EXE /S '/LOG=C:\\setup.log'":
            wine("setup's exit code: 0\n"),
        'export WINEPREFIX="$PWD/build/wine-prefix"': wine("setup's exit code: 0\n", display=True),
        'Full install from D:\\ into C:\\My Games\\Drift 3D, group "DirectX Games"': OUTPUT,
        "Not installed: D:\\Drift3d.bm_: its content is not what the checksum list gives": OUTPUT,
        'cmake --install build/native --prefix "$HOME/.local"': RUN,
        "mkmedium GAME_DIR OUT_DIR [--force] [--setup PATH | --no-setup] [--iso FILE] [--jobs N]":
            OUTPUT,
        "mkmedium game medium": RUN,
        "build/medium: good: 18 files expand to their listed sizes and SHA-256 (210893 bytes)":
            OUTPUT,
        "mkmedium: Drift3d.ex_: cannot be expanded: the data does not have the length its header "
        "gives": OUTPUT,
        "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08 61440 Drift3d.exe": OUTPUT,
        "mkmedium game medium --force --iso stardrift.iso": RUN,
        "xorriso -as cdrecord -v dev=/dev/sr0 stardrift.iso":
            elsewhere("a burner and a blank disc; e2e.cd_install installs from the image's files"),
        "mkdir -p signed": RUN,
        'osslsigncode sign -ts "$TIMESTAMP_URL" -certs publisher.pem -key publisher.key \\':
            elsewhere("the time stamp needs the network, which tests do not have"),
        "mkmedium game stardrift-setup.exe --single": RUN,
        "stardrift-setup.exe: good: 18 files expand to their listed sizes and SHA-256 (210893 "
        "bytes)": OUTPUT,
        'osslsigncode sign -n "Stardrift 3D Setup" -certs publisher.pem -key publisher.key \\':
            RUN,
        "$ PADLINK_PORTS='sim:axes=0,-,100000,-;pressed=2' build/native/padlink/padlink-monitor "
        "--once": TRANSCRIPT,
        "lzpack Drift3d.exe Drift3d.ex_      # compress": RUN,
    },
    "docs/ARCHITECTURE.md": {
        "setup/            the installer, written against platform/ only: the program, start-up "
        "modes,": OUTPUT,
    },
    "docs/benchmarks.md": {
        "bench/lz/run                 # the whole comparison":
            elsewhere("a benchmark, run on demand for minutes, never in the tests"),
        "bench/peer/run [--megabytes N] [--repeats N] [--setup [NAME=]SETUP_EXE ...] [--lzma]": OUTPUT,
        "bench/peer/run --only single --repeats 7":
            elsewhere("a benchmark, run on demand for minutes, never in the tests"),
        "bench/peer/run --only large --repeats 7 \\":
            elsewhere("a benchmark, run on demand for minutes, never in the tests"),
        "bench/peer/run --only demo --repeats 9 --setup main=MAIN_SETUP_EXE \\":
            elsewhere("a benchmark, run on demand for minutes, never in the tests"),
        "bench/peer/run --only large --repeats 5 --megabytes 150 --setup parallel=SETUP_EXE --setup main=MAIN_SETUP_EXE":
            elsewhere("a benchmark, run on demand for minutes, never in the tests"),
        "bench/peer/run --only pack --repeats 5":
            elsewhere("a benchmark, run on demand for minutes, never in the tests"),
        "bench/peer/run --only large --repeats 5 --megabytes 150":
            elsewhere("a benchmark, run on demand for minutes, never in the tests"),
        "bench/peer/run --only pages --repeats 5 --megabytes 150":
            elsewhere("a benchmark, run on demand for minutes, never in the tests"),
        "bench/peer/run --only large --repeats 3 --megabytes 1000 --setup four=SETUP_EXE --setup six=SETUP_EXE":
            elsewhere("a benchmark, run on demand for minutes, never in the tests"),
        "bench/peer/run --only large --repeats 5 --megabytes 150 "
        "--setup new=build/win32/setup/setup.exe --setup main=/tmp/main-setup.exe":
            elsewhere("a benchmark, run on demand for minutes, never in the tests"),
        "bench/install_run/run [--repeats N] [--no-build]": OUTPUT,
        "bench/silent_install/run [--repeats N] [--warm] [--no-build] [--setup NAME=PATH ...]": OUTPUT,
        "bench/first_window/run [--repeats N] [--no-build] [--setup PATH]": OUTPUT,
    },
    "docs/installer.md": {
        "sd::headless::Desktop* d = new sd::headless::Desktop(1024, 768);": OUTPUT,
    },
    "docs/lz.md": {
        "lzpack Drift3d.exe Drift3d.ex_      # compress (the header keeps the 'e' the name lost)":
            RUN,
        "tools/fuzz expand 300               # libFuzzer (clang) for 5 minutes":
            elsewhere("fuzzing for minutes, on demand; the fuzz harnesses' seeds run in lz's tests"),
    },
    "docs/padlink.md": {
        "$ PADLINK_PORTS='sim:axes=0,-,100000,-;pressed=2' build/native/padlink/padlink-monitor "
        "--once": TRANSCRIPT,
        "#include <stdio.h>": file("demo.c"),
        'cmake --install build/native --prefix "$HOME/.local"': RUN,
        "$ PADLINK_PORTS='sim:axes=20000,50000,-,-;pressed=1' ./demo": TRANSCRIPT,
    },
    "docs/testing.md": {
        "./test                                                      # everything, as CI does "
        "(.ci/run)": elsewhere("./test and ctest are what run this test"),
        "./test passed: native N passed, 0 failed; sanitize N passed, 0 failed; Wine N passed, 0 "
        "failed; M min S s": OUTPUT,
        "cmake --preset sanitize && cmake --build --preset sanitize":
            elsewhere("./test builds the sanitize preset and runs its suite as written here"),
        "tools/fuzz --list                   # the harnesses":
            elsewhere("fuzzing for minutes, on demand; every corpus runs in the *.fuzz_corpus_* "
                      "tests"),
        "tools/e2e-soak --load 60 30 -- -R 'keyboard_install|window_text'":
            elsewhere("the soak runs the e2e suite for many minutes, on demand"),
    },
    "docs/windows-build.md": {
        'ctest --test-dir build/native -R shipping.binaries -V    # "setup/setup.exe: N bytes '
        '(budget 524288)"': elsewhere("it is the test shipping.binaries, which ctest runs"),
        "(cd build/win32 && sha256sum setup/setup.exe padlink/padlink.dll kit/mkmedium.exe) "
        ">SHA256SUMS": elsewhere("shipping.reproducible runs it in the win32 build"),
        "cmake --preset win32": elsewhere("shipping.reproducible runs it in a copy of the sources"),
    },
}


def run(command, cwd, env, what):
    """The output of `command`, both streams as a terminal shows them. Its exports stay in `env`, as they would in the
    terminal of a reader who types one block after another."""
    saved = os.path.join(cwd, ".recipe-env")
    result = subprocess.run(["bash", "-euo", "pipefail", "-c", f"{command}\nenv -0 >{saved}"],
                            cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, timeout=300, check=False)
    if result.returncode != 0:
        raise AssertionError(f"{what} failed with exit code {result.returncode}:\n{command}\n"
                             f"{result.stdout}")
    with open(saved, encoding="utf-8") as f:
        exported = dict(v.split("=", 1) for v in f.read().split("\0") if "=" in v)
    os.remove(saved)
    env.clear()
    env.update((k, v) for k, v in exported.items() if k not in ("PWD", "OLDPWD", "SHLVL", "_"))
    return result.stdout


def transcript(text):
    """(command, expected output) for each "$ " line of a transcript."""
    pairs = []
    for line in text.split("\n"):
        if line.startswith("$ "):
            pairs.append([line[2:], []])
        elif pairs:
            pairs[-1][1].append(line)
    return [(command, "\n".join(out).rstrip("\n")) for command, out in pairs]


class Sandbox:
    """A publisher's folder: the builds, the demo game, a key and certificates, a HOME."""

    def __init__(self, root):
        shutil.rmtree(root, ignore_errors=True)
        os.makedirs(os.path.join(root, "build"))
        os.symlink(NATIVE, os.path.join(root, "build", "native"))
        os.symlink(WIN32, os.path.join(root, "build", "win32"))
        game = os.path.join(root, "game")
        os.makedirs(game)
        names = ["File_id.diz", "Drift3d.hlp", "Drift3d.bmp", "Dsplash.bmp", "Readme.txt"]
        names += [f"Wave{n}.wav" for n in range(1, 13)]
        for name in names:
            shutil.copy(os.path.join(DEMO_DATA, name), game)
        shutil.copy(os.path.join(WIN32, "demo", "Drift3d.exe"), game)
        shutil.copy(os.path.join(game, "Drift3d.exe"), root)
        self.root = root
        self.env = dict(os.environ, HOME=os.path.join(root, "home"))
        self.env.pop("LD_LIBRARY_PATH", None)
        self.env.pop("PKG_CONFIG_PATH", None)
        os.makedirs(self.env["HOME"])
        # An authority of the test's own, and a publisher's code-signing certificate from it.
        run("openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 "
            "-subj '/CN=Test Authority' 2>/dev/null && "
            "openssl req -newkey rsa:2048 -nodes -keyout publisher.key -out publisher.csr "
            "-subj '/CN=Test Publisher' 2>/dev/null && "
            "printf 'extendedKeyUsage=codeSigning\\nkeyUsage=digitalSignature\\n' >ext.cnf && "
            "openssl x509 -req -in publisher.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
            "-days 2 -extfile ext.cnf -out publisher.pem 2>/dev/null", root, self.env,
            "making the test's certificates")


class WineSandbox(Sandbox):
    """The publisher's folder with the demo medium in build/medium and the Wine world's prefix
    as build/wine-prefix."""

    def __init__(self, root):
        super().__init__(root)
        log = os.path.join(root, "make-demo-medium.log")
        with open(log, "wb") as f:
            code = subprocess.run([os.path.join(SOURCE, "tools", "make-demo-medium"),
                                   os.path.join(root, "build", "medium")], stdout=f,
                                  stderr=subprocess.STDOUT, check=False).returncode
        if code != 0:
            raise AssertionError(f"make-demo-medium failed; see {log}")
        os.symlink(os.environ["WINEPREFIX"], os.path.join(root, "build", "wine-prefix"))


def blocks_of_kind(wanted):
    """(where, block, kind) of every block whose kind `wanted` accepts, in each file's order."""
    for doc, table in BLOCKS.items():
        with open(os.path.join(SOURCE, doc), encoding="utf-8") as f:
            text = f.read()
        for line, block in doc_blocks.blocks(text):
            kind = table[block.split("\n")[0]]
            if wanted(kind):
                yield f"{doc}:{line}", block, kind


@unittest.skipUnless(WINE_MODE, "the Wine recipes run in their own test, with --wine")
class WineRecipes(unittest.TestCase):
    def test_the_wine_recipes_run_as_written(self):
        box = WineSandbox(os.path.join(WORK, "publisher-wine"))
        for what, block, kind in blocks_of_kind(lambda k: k.startswith("wine")):
            with self.subTest(what):
                says = kind.split(": ", 1)[1]
                if kind.startswith("wine on a display"):
                    script = os.path.join(box.root, "recipe.sh")
                    with open(script, "w", encoding="utf-8") as f:
                        f.write(block + "\n")
                    block = f"xvfb-run -a bash {script}"
                self.assertIn(says, run(block, box.root, box.env, what), block)


@unittest.skipIf(WINE_MODE, "the native recipes run without --wine")
class Recipes(unittest.TestCase):
    def test_every_block_is_known(self):
        for doc in ["README.md"] + sorted(
                os.path.join("docs", n) for n in os.listdir(os.path.join(SOURCE, "docs"))
                if n.endswith(".md")):
            with open(os.path.join(SOURCE, doc), encoding="utf-8") as f:
                found = [b.split("\n")[0] for _, b in doc_blocks.blocks(f.read())]
            known = list(BLOCKS.get(doc, {}))
            self.assertEqual([b for b in found if b not in known], [],
                             f"{doc}: blocks this test does not know: say how each is run")
            self.assertEqual([b for b in known if b not in found], [],
                             f"{doc}: blocks this test knows that are gone")

    def test_the_recipes_run_as_written(self):
        box = Sandbox(os.path.join(WORK, "publisher"))
        # The files first: a doc may give the commands before the file they use.
        for _, block, kind in blocks_of_kind(lambda k: k.startswith("file ")):
            with open(os.path.join(box.root, kind[5:]), "w", encoding="utf-8") as f:
                f.write(block + "\n")
        for what, block, kind in blocks_of_kind(lambda k: k in (RUN, TRANSCRIPT)):
            with self.subTest(what):
                if kind == RUN:
                    run(block, box.root, box.env, what)
                    continue
                for command, expected in transcript(block):
                    got = run(command, box.root, box.env, what).rstrip("\n")
                    self.assertEqual(got, expected, f"{what}: {command}")


@unittest.skipIf(WINE_MODE, "the figures are checked without --wine")
class Figures(unittest.TestCase):
    def test_every_figure_of_how_fast_it_is_stands_in_the_benchmarks(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        with open(os.path.join(SOURCE, "docs", "benchmarks.md"), encoding="utf-8") as f:
            benchmarks = f.read()
        section = readme[readme.index("## How fast it is"):readme.index("## For programmers")]
        table = "\n".join(l for l in section.split("\n") if l.startswith("|"))
        figures = re.findall(r"\d+(?:\.\d+)?(?:[–-]\d+(?:\.\d+)?)?(?: ?(?:ms|s|MB/s|×))", table)
        self.assertTrue(figures, "the README's table has figures")
        for figure in figures:
            self.assertIn(figure.replace("×", ""), benchmarks.replace("×", ""),
                          f"the README's {figure} is in no table of docs/benchmarks.md")


if __name__ == "__main__":
    unittest.main(verbosity=2)
