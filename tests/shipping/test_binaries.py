"""What the Windows build ships, as built: setup.exe and padlink.dll within their size budgets,
stripped, their unwind tables without repeated CIEs, free of the C++ runtime's streams, locales
and file system library and of the code only tests use, with setup.exe's manifest and both
files' versions in agreement.

Symbols are read with the toolchain's nm (NM) from the debug file beside each shipped one."""

import os
import re
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
import merge_eh_frame  # noqa: E402
import pe_resources  # noqa: E402

WIN32_DIR = os.environ.get("STARDRIFT_WIN32_DIR", "")
NM = os.environ.get("NM", "i686-w64-mingw32-nm")
KB = 1024

# (shipped file, budget in bytes, a symbol it must have: proof that nm read its symbols)
SHIPPED = [
    ("setup/setup.exe", 512 * KB, "sd::ProgramMain()"),
    ("padlink/padlink.dll", 64 * KB, "READ_GP_AD_SW"),
]

# What no shipped file may contain, as demangled names.
FORBIDDEN = [
    ("iostreams", r"std::(basic_(i|o|io)stream|basic_(i|o)?stringstream|basic_(string|file)?buf"
                  r"|basic_streambuf|basic_ios|ios_base|(w)?c(in|out|err|log)\b)"),
    ("locales", r"std::(locale|ctype|codecvt|num_(get|put)|numpunct|moneypunct|money_(get|put)"
                r"|time_(get|put)|collate|messages)\b"),
    ("the file system library", r"std::(__cxx11::)?filesystem::|std::filesystem::"),
    ("the form writer", r"sd::WriteComponentResource"),
    ("the property getters' conversions",
     r"sd::(ColorToValue|SetBitsToValue|PictureValue|StringsValue)\("),
]

SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "10 and 11",
}


def shipped(path):
    full = os.path.join(WIN32_DIR, path)
    if not os.path.exists(full):
        raise AssertionError(f"{full} is missing: build the win32 preset")
    return full


def symbols(path):
    out = subprocess.run([NM, "-C", path + ".debug"], check=True, capture_output=True,
                         text=True).stdout
    # "address type name", the address blank for an undefined symbol
    return [m[1] for m in re.finditer(r"^\S*\s+\S (.+)$", out, re.M)]


class Budgets(unittest.TestCase):
    def test_sizes_as_shipped(self):
        for path, budget, _ in SHIPPED:
            with self.subTest(path):
                full = shipped(path)
                size = os.path.getsize(full)
                print(f"{path}: {size} bytes (budget {budget})")
                self.assertLessEqual(size, budget, f"{path} is within its budget")
                self.assertEqual(pe_resources.PeFile(full).symbols_count, 0,
                                 f"{path} ships without symbols")

    def test_unwind_tables_keep_each_cie_once(self):
        for path, _, _ in SHIPPED:
            with self.subTest(path):
                count, distinct = merge_eh_frame.cie_counts(shipped(path))
                self.assertEqual(count, distinct, f"{path}: {count} CIEs, {distinct} of them differ")

    def test_nothing_forbidden(self):
        for path, _, present in SHIPPED:
            names = symbols(shipped(path))
            with self.subTest(path):
                self.assertTrue(any(present in n for n in names),
                                f"nm read {path}'s symbols ({present} among them)")
            for what, pattern in FORBIDDEN:
                with self.subTest(path=path, forbidden=what):
                    found = sorted({n for n in names if re.search(pattern, n)})
                    self.assertEqual(found[:5], [], f"{path} contains {what}")


class Resources(unittest.TestCase):
    NS = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
          "compat": "urn:schemas-microsoft-com:compatibility.v1",
          "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
          "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"}

    def manifest(self):
        data = pe_resources.PeFile(shipped("setup/setup.exe")).resource(
            pe_resources.RT_MANIFEST, 1)
        self.assertIsNotNone(data, "setup.exe has a manifest")
        return ET.fromstring(data)

    def version(self, path):
        data = pe_resources.PeFile(shipped(path)).resource(pe_resources.RT_VERSION, 1)
        self.assertIsNotNone(data, f"{path} has a version resource")
        return pe_resources.fixed_version(data), pe_resources.version_strings(data)

    def test_setup_manifest(self):
        root = self.manifest()
        level = root.find("v3:trustInfo/v3:security/v3:requestedPrivileges/"
                          "v3:requestedExecutionLevel", self.NS)
        ids = {e.get("Id") for e in root.findall("compat:compatibility/compat:application/"
                                                 "compat:supportedOS", self.NS)}
        settings = "v3:application/v3:windowsSettings/"
        dependencies = [e.get("name") for e in root.iter(f"{{{self.NS['v1']}}}assemblyIdentity")]
        cases = [
            (level is not None and level.get("level"), "asInvoker", "runs as invoked"),
            (level is not None and level.get("uiAccess"), "false", "asks for no UI access"),
            ({SUPPORTED_OS.get(i, i) for i in ids}, set(SUPPORTED_OS.values()), "supported OS"),
            (root.findtext(settings + "ws2005:dpiAware", None, self.NS), "true",
             "aware of the system's density"),
            (root.findtext(settings + "ws2016:dpiAwareness", None, self.NS), "system",
             "aware of the system's density, not each monitor's"),
            # The pages keep the classic controls their layouts were made with.
            ("Microsoft.Windows.Common-Controls" in dependencies, False, "no common controls 6"),
        ]
        for got, want, what in cases:
            with self.subTest(what):
                self.assertEqual(got, want, what)

    def test_versions_agree(self):
        (setup_fixed, setup_strings) = self.version("setup/setup.exe")
        (padlink_fixed, padlink_strings) = self.version("padlink/padlink.dll")
        identity = self.manifest().find("v1:assemblyIdentity", self.NS)
        file_version, product_version = setup_fixed
        cases = [
            (setup_strings.get("ProductName"), "Stardrift 3D", "setup.exe's product"),
            (setup_strings.get("CompanyName"), "LUMINARY media", "setup.exe's company"),
            (bool(setup_strings.get("FileDescription")), True, "setup.exe describes itself"),
            (padlink_fixed, setup_fixed, "padlink.dll's versions are setup.exe's"),
            (file_version, product_version, "the file's version is the product's"),
            (identity.get("version"), ".".join(map(str, file_version)), "the manifest's version"),
        ]
        for strings in (setup_strings, padlink_strings):
            for key in ("FileVersion", "ProductVersion"):
                cases.append((strings.get(key), "%d.%d" % file_version[:2], key))
        for got, want, what in cases:
            with self.subTest(what):
                self.assertEqual(got, want, what)


if __name__ == "__main__":
    unittest.main()
