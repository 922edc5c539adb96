"""The resources of a PE file (a Windows program or library), read from its resource section:
enough to take out a manifest or a version resource by type and id."""

import struct

RT_VERSION = 16
RT_MANIFEST = 24


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path} is not a PE file")
        (self.sections_count, self.symbol_table, self.symbols_count,
         optional_size) = struct.unpack_from("<2xH4xIIH", self.data, pe + 4)
        optional = pe + 24
        if struct.unpack_from("<H", self.data, optional)[0] != 0x10B:
            raise ValueError(f"{path} is not a 32-bit PE file")
        self.resource_rva, _ = struct.unpack_from("<II", self.data, optional + 96 + 2 * 8)
        self.sections = []
        for i in range(self.sections_count):
            at = optional + optional_size + 40 * i
            name = self.data[at:at + 8].rstrip(b"\0").decode("ascii", "replace")
            vsize, rva, raw_size, raw = struct.unpack_from("<IIII", self.data, at + 8)
            self.sections.append((name, rva, max(vsize, raw_size), raw))

    def offset(self, rva):
        for _, start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"address {rva:#x} is in no section")

    def _entries(self, directory):
        named, ids = struct.unpack_from("<HH", self.data, directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
            yield name, target

    def resource(self, kind, ident):
        """The bytes of resource (kind, ident) in its first language, or None."""
        if not self.resource_rva:
            return None
        root = self.offset(self.resource_rva)
        node = root
        for wanted in (kind, ident, None):
            for name, target in self._entries(node):
                if wanted is None or name == wanted:
                    node = root + (target & 0x7FFFFFFF)
                    break
            else:
                return None
        rva, size = struct.unpack_from("<II", self.data, node)
        start = self.offset(rva)
        return self.data[start:start + size]


def _align(at):
    return (at + 3) & ~3


def version_nodes(data, at=0, end=None):
    """The nodes of a version resource, depth first: (key, value bytes, text or not), where
    each node is its length, its value's length, its type (1: text), its key, its value and
    its children, each part on a 4-byte boundary."""
    end = len(data) if end is None else end
    while at + 6 <= end:
        length, value_length, text = struct.unpack_from("<HHH", data, at)
        if length == 0:
            return
        key_end = at + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[at + 6:key_end].decode("utf-16-le")
        value_at = _align(key_end + 2)
        value_size = value_length * 2 if text else value_length
        yield key, data[value_at:value_at + value_size], bool(text)
        yield from version_nodes(data, _align(value_at + value_size), at + length)
        at = _align(at + length)


def fixed_version(version_resource):
    """(file version, product version) of a version resource, each as four numbers."""
    key, value, _ = next(version_nodes(version_resource))
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", value)
    if key != "VS_VERSION_INFO" or signature != 0xFEEF04BD:
        raise ValueError("the version resource has no fixed part")

    def numbers(ms, ls):
        return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    return numbers(file_ms, file_ls), numbers(product_ms, product_ls)


def version_strings(version_resource):
    """The names and texts of a version resource's string tables."""
    return {key: value.decode("utf-16-le").rstrip("\0")
            for key, value, text in version_nodes(version_resource) if text and value}
